import QtQuick
import Brantel.Shell
import Brantel.Kit

// Takes a bottom bar's place while the on-screen keyboard is open; `complete` only takes the
// focus from the field, which closes the keyboard.
Rectangle {
    id: bar
    objectName: "keyboardDoneBar"
    implicitHeight: AppTheme.s(44)
    color: AppTheme.subtleFill

    AppTextButton {
        objectName: "keyboardDoneButton"
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        key: "complete"
        fontWeight: Font.DemiBold
        onClicked: {
            const window = bar.Window.window
            if (window && window.contentItem)
                window.contentItem.forceActiveFocus()
        }
    }
}
