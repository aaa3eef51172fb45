import QtQuick
import Brantel.Kit

// Takes a bottom bar's place while the on-screen keyboard is open; `complete` only takes the
// focus from the field, which closes the keyboard.
Rectangle {
    id: bar
    objectName: "keyboardDoneBar"
    implicitHeight: KitTheme.s(44)
    color: KitTheme.searchFill

    AppTextButton {
        objectName: "keyboardDoneButton"
        anchors.right: parent.right
        anchors.rightMargin: KitTheme.s(16)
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
