import QtQuick
import Brantel.Shell
import Brantel.Kit

// The bar under every form: save through its own 500 ms throttle, and a cancel link that asks
// before it closes the page.
KeyboardAwareSwap {
    id: bar
    objectName: "saveCancelBar"
    signal save()
    implicitHeight: column.implicitHeight
    // Save as its button takes it, through the same throttle.
    function pressSave() { saveButton.press() }

    Column {
        id: column
        width: bar.width
        AppButton {
            id: saveButton
            objectName: "saveButton"
            width: parent.width
            height: AppTheme.s(60)
            key: "save"
            background: AppTheme.accent
            radius: AppTheme.s(56)
            fontWeight: Font.Bold
            throttle: "saveBar"
            onClicked: bar.save()
        }
        AppTextButton {
            objectName: "cancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            key: "cancel"
            color: AppTheme.withAlpha(AppTheme.ink, 0.7)
            fontWeight: Font.Bold
            onClicked: Modals.areYouSure(function() { Navigator.pop() })
        }
    }
}
