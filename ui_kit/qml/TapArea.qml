import QtQuick
import Brantel.Shell

// A tap target with a rounded highlight while pressed.
Item {
    id: area
    property real radius: 0
    property color highlightColor: AppTheme.pressHighlight
    property bool enabled: true
    signal tapped()

    Rectangle {
        anchors.fill: parent
        radius: area.radius
        color: area.highlightColor
        visible: mouse.pressed
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: area.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: area.tapped()
    }
}
