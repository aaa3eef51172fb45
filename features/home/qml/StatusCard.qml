import QtQuick
import Brantel.Shell
import Brantel.Kit

// A tinted card of the home tab telling what waits; a tap leads to it.
PressScaleButton {
    id: card
    property string text
    property string trailing
    property color tint: AppTheme.badge
    property bool arrow: false
    implicitHeight: panel.height
    Rectangle {
        id: panel
        width: card.width
        height: label.implicitHeight + 2 * AppTheme.spaceL
        radius: AppTheme.radiusL
        color: card.tint
        Text {
            id: label
            x: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * x - (tail.visible ? tail.implicitWidth + AppTheme.spaceS : 0)
            text: card.text
            color: AppTheme.inkOnPrimary
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            id: tail
            visible: text.length > 0
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            text: card.arrow ? Icons.text("arrow_forward") : card.trailing
            font.family: card.arrow ? Icons.family : label.font.family
            font.pixelSize: AppTheme.fontLead
            font.bold: true
            color: AppTheme.inkOnPrimary
        }
    }
}
