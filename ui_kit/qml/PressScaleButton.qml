import QtQuick

// Shrinks to 0.8 while pressed; every completed tap ends with one short shrink and return.
// Tab reaches it and Enter or Space presses it, as a tap does.
Item {
    id: button
    default property alias content: holder.data
    property var onPressed: null
    // The keyboard is here and the ring shows it.
    readonly property alias visualFocus: area.visualFocus
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    signal tapped()

    Item {
        id: holder
        anchors.fill: parent
        scale: area.pressed ? 0.8 : 1.0
        Behavior on scale { NumberAnimation { duration: 200 } }
    }
    TapArea {
        id: area
        anchors.fill: parent
        highlightColor: "transparent"
        enabled: button.onPressed !== null
        onTapped: {
            button.onPressed()
            button.tapped()
        }
    }
}
