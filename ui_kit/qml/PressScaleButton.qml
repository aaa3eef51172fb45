import QtQuick

// Shrinks to 0.8 while pressed; every completed tap ends with one short shrink and return.
Item {
    id: button
    default property alias content: holder.data
    property var onPressed: null
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    signal tapped()

    Item {
        id: holder
        anchors.fill: parent
        scale: mouse.pressed ? 0.8 : 1.0
        Behavior on scale { NumberAnimation { duration: 200 } }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        enabled: button.onPressed !== null
        onClicked: {
            button.onPressed()
            button.tapped()
        }
    }
}
