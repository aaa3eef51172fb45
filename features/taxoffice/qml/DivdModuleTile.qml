import QtQuick
import Brantel.Shell
import Brantel.Kit

// One module of the tax office home: its icon, its title, a badge when there is a count other
// than 0, and the forward arrow.
Rectangle {
    id: tile
    property int glyph
    property string titleKey
    property string badgeText
    signal tapped()
    height: AppTheme.tileRowHeight
    radius: AppTheme.radiusM
    border.color: AppTheme.border

    Row {
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        height: parent.height
        spacing: AppTheme.spaceM
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: String.fromCodePoint(tile.glyph)
            font.family: Icons.family
            font.pixelSize: AppTheme.iconL
            color: AppTheme.primary
        }
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - AppTheme.iconL * 2 - 2 * parent.spacing
                   - (badge.visible ? badge.width + parent.spacing : 0)
            key: tile.titleKey
        }
        Rectangle {
            id: badge
            objectName: "divdUnreadBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.badgeText.length > 0 && tile.badgeText !== "0"
            width: visible ? Math.max(count.implicitWidth + AppTheme.spaceM, height) : 0
            height: count.implicitHeight + AppTheme.spaceS
            radius: AppTheme.radiusS
            color: AppTheme.badge
            Text {
                id: count
                anchors.centerIn: parent
                text: tile.badgeText
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontCaption
                font.weight: Font.DemiBold
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Icons.text("chevron_right")
            font.family: Icons.family
            font.pixelSize: AppTheme.iconL
            color: AppTheme.muted
        }
    }
    TapArea {
        anchors.fill: parent
        onTapped: tile.tapped()
    }
}
