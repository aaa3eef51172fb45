import QtQuick
import Brantel.Kit

// A small turning ring beside a title while a download runs.
Item {
    id: ring
    implicitWidth: KitTheme.s(20)
    implicitHeight: KitTheme.s(20)
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: KitTheme.white
        border.width: 2
        Rectangle {
            width: 4; height: 4; radius: 2
            color: KitTheme.accent
            x: parent.width / 2 - 2
        }
        RotationAnimation on rotation {
            running: ring.visible
            from: 0; to: 360; duration: 900
            loops: Animation.Infinite
        }
    }
}
