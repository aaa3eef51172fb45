import QtQuick
import Brantel.Shell

// What a Tab stop shows while it holds the keyboard: a ring in the focus colour, lined inside
// with the surface colour so that it stands out on any fill. The holder sets its radius.
Rectangle {
    id: ring
    objectName: "focusRing"
    color: "transparent"
    border.width: AppTheme.focusRingWidth
    border.color: AppTheme.focusRing
    Rectangle {
        objectName: "focusRingInner"
        anchors.fill: parent
        anchors.margins: AppTheme.focusRingWidth
        radius: Math.max(0, ring.radius - AppTheme.focusRingWidth)
        color: "transparent"
        border.width: AppTheme.focusRingWidth
        border.color: AppTheme.focusRingInner
    }
}
