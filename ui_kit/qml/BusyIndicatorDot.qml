import QtQuick
import Brantel.Shell
import Brantel.Kit

// A small turning ring beside a title while a download runs.
Item {
    id: ring
    implicitWidth: AppTheme.s(20)
    implicitHeight: AppTheme.s(20)
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: AppTheme.surface
        border.width: 2
        Rectangle {
            width: 4; height: 4; radius: width / 2
            color: AppTheme.accent
            x: parent.width / 2 - 2
        }
        RotationAnimation on rotation {
            running: ring.visible
            from: 0; to: 360; duration: 900
            loops: Animation.Infinite
        }
    }
}
