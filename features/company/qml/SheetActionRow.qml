import QtQuick
import Brantel.Shell
import Brantel.Kit

// "cancel" and "apply" side by side at the foot of a sheet.
FieldRow {
    id: row
    signal cancel()
    signal apply()
    // A sheet's Enter: the apply button's press, throttled as a tap.
    function pressApply() { applyButton.press() }
    spacing: AppTheme.spaceM
    AppButton {
        objectName: "sheetCancelButton"
        variant: AppButton.Quiet
        key: "cancel"
        onClicked: row.cancel()
    }
    AppButton {
        id: applyButton
        objectName: "sheetApplyButton"
        key: "apply"
        onClicked: row.apply()
    }
}
