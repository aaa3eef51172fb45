import QtQuick
import Brantel.Shell
import Brantel.Kit

// One entry of a module menu: a bordered card with its title, a line under it and a chevron.
Rectangle {
    id: entry
    property string title
    property string description
    property int glyph: 0
    property var action: null
    objectName: "moduleEntry_" + title
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL
    radius: AppTheme.radiusL
    border.color: AppTheme.border
    color: AppTheme.surface

    Text {
        id: leading
        x: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        text: entry.glyph > 0 ? String.fromCodePoint(entry.glyph) : ""
        font.family: Icons.family
        font.pixelSize: AppTheme.fontXLarge
        color: AppTheme.action
    }
    Column {
        id: column
        anchors.left: leading.right
        anchors.leftMargin: AppTheme.spaceL
        anchors.right: chevron.left
        anchors.rightMargin: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spaceXs
        TranslatedText {
            width: parent.width
            key: entry.title
            font.weight: Font.DemiBold
        }
        TranslatedText {
            width: parent.width
            key: entry.description
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        text: Icons.text("chevron_right")
        font.family: Icons.family
        font.pixelSize: AppTheme.fontXLarge
        color: AppTheme.accent
    }
    TapArea {
        anchors.fill: parent
        radius: entry.radius
        onTapped: if (entry.action) entry.action()
    }
}
