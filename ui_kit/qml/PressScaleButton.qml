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
        objectName: "pressScaleContent"
        anchors.fill: parent
        scale: 1.0
    }
    // Down: towards 0.8; up or cancelled: back towards 1.0; a completed tap: after its action,
    // to 0.8 and, once there, back to 1.0.
    NumberAnimation {
        id: towards
        target: holder
        property: "scale"
        duration: 200
    }
    SequentialAnimation {
        id: pulse
        NumberAnimation { target: holder; property: "scale"; to: 0.8; duration: 200 }
        NumberAnimation { target: holder; property: "scale"; to: 1.0; duration: 200 }
    }
    function animateTowards(scale) {
        pulse.stop()
        towards.stop()
        towards.to = scale
        towards.start()
    }
    TapArea {
        id: area
        anchors.fill: parent
        highlightColor: "transparent"
        enabled: button.onPressed !== null
        onPressedChanged: button.animateTowards(pressed ? 0.8 : 1.0)
        // The pulse starts in the same turn as the action, before an action that closes the
        // page can take the button away.
        onTapped: {
            towards.stop()
            pulse.restart()
            button.onPressed()
            button.tapped()
        }
    }
}
