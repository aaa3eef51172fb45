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

    Column {
        id: column
        width: bar.width
        AppButton {
            objectName: "saveButton"
            width: parent.width
            height: KitTheme.s(60)
            key: "save"
            background: KitTheme.accent
            radius: KitTheme.s(56)
            fontWeight: Font.Bold
            throttle: "saveBar"
            onClicked: bar.save()
        }
        AppTextButton {
            objectName: "cancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            key: "cancel"
            color: Qt.rgba(0x38 / 255, 0x36 / 255, 0x44 / 255, 0.7)
            fontWeight: Font.Bold
            onClicked: Modals.areYouSure(function() { Navigator.pop() })
        }
    }
}
