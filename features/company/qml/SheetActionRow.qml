import QtQuick
import Brantel.Shell
import Brantel.Kit

// "cancel" and "apply" side by side at the foot of a sheet.
Row {
    id: row
    signal cancel()
    signal apply()
    spacing: AppTheme.spaceM
    AppButton {
        objectName: "sheetCancelButton"
        width: (row.width - row.spacing) / 2
        height: AppTheme.s(48)
        key: "cancel"
        background: AppTheme.idleFill
        labelColor: AppTheme.ink
        onClicked: row.cancel()
    }
    AppButton {
        objectName: "sheetApplyButton"
        key: "apply"
        onClicked: row.apply()
    }
}
