import QtQuick

// Shrinks to 0.8 while pressed; every completed tap ends with one short shrink and return.
// Tab reaches it and Enter or Space presses it, as a tap does.
Item {
    id: button
    default property alias content: holder.data
    property var onPressed: null
    // Without onPressed it still shows the hand, unless it only holds what it draws.
    property bool showsHand: true
    // The keyboard is here and the ring shows it.
    readonly property alias visualFocus: area.visualFocus
    // A completed tap: down to 0.8, and back once there.
    property bool pulsing: false
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    signal tapped()

    Item {
        id: holder
        anchors.fill: parent
        scale: area.pressed || button.pulsing ? 0.8 : 1.0
        Behavior on scale { NumberAnimation { duration: 200 } }
        onScaleChanged: if (button.pulsing && scale <= 0.8 + 1e-6) button.pulsing = false
    }
    TapArea {
        id: area
        anchors.fill: parent
        highlightColor: "transparent"
        enabled: button.onPressed !== null
        showsHand: button.showsHand
        onTapped: {
            // A press held down to 0.8 is already on its way back.
            if (holder.scale > 0.8 + 1e-6)
                button.pulsing = true
            button.onPressed()
            button.tapped()
        }
    }
}
