import QtQuick
import Brantel.Kit

// Shows its child while the on-screen keyboard is hidden and the done bar while it is shown.
Item {
    id: swap
    default property alias content: holder.data
    property Component replacement: Component { KeyboardDoneBar {} }
    // Tests and desktop windows without an on-screen keyboard can drive it.
    property bool keyboardVisible: Qt.inputMethod.visible // qmllint disable type
    implicitWidth: keyboardVisible ? replacementLoader.implicitWidth : holder.childrenRect.width
    implicitHeight: keyboardVisible ? replacementLoader.implicitHeight : holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        visible: !swap.keyboardVisible
    }
    Loader {
        id: replacementLoader
        anchors.fill: parent
        active: swap.keyboardVisible
        sourceComponent: swap.replacement
    }
}
