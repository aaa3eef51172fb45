import QtQuick
import Brantel.Shell
import Brantel.Kit

// "cancel" and "apply" side by side at the foot of a sheet.
FieldRow {
    id: row
    signal cancel()
    signal apply()
    spacing: AppTheme.spaceM
    AppButton {
        objectName: "sheetCancelButton"
        variant: AppButton.Quiet
        key: "cancel"
        onClicked: row.cancel()
    }
    AppButton {
        objectName: "sheetApplyButton"
        key: "apply"
        onClicked: row.apply()
    }
}
