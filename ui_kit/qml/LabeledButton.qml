import QtQuick
import Brantel.Kit

// One option tile of a sheet or menu; taps pass the shared 1 s throttle of every tile.
Item {
    id: tile
    property string labelKey
    property int glyph: 0
    property real iconSize: KitTheme.s(22)
    property url iconSource
    property real labelSize: KitTheme.labelSize
    property int labelWeight: Font.DemiBold
    property color labelColor: KitTheme.ink
    property bool enabled: true
    property var badgeCount: undefined
    property bool showDivider: true
    property var onPressed: null
    readonly property real sidePadding: (Window.window ? Window.window.width : width) * 0.05
    implicitWidth: row.implicitWidth + 2 * sidePadding
    implicitHeight: KitTheme.s(52) + (showDivider ? KitTheme.s(4) : 0)
    opacity: enabled ? 1 : 0.4

    Row {
        id: row
        x: tile.sidePadding
        width: tile.width - 2 * tile.sidePadding
        height: KitTheme.s(52)
        spacing: KitTheme.s(12)
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.glyph > 0
            text: tile.glyph > 0 ? String.fromCodePoint(tile.glyph) : ""
            font.family: "Material Icons"
            font.pixelSize: tile.iconSize
            color: tile.enabled ? "#000000" : KitTheme.grey
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.iconSource.toString().length > 0
            source: tile.iconSource
            sourceSize.width: tile.iconSize
            sourceSize.height: tile.iconSize
        }
        TranslatedText {
            objectName: "tileLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - (badge.visible ? badge.width + row.spacing : 0)
                   - (tile.glyph > 0 || tile.iconSource.toString().length > 0
                      ? tile.iconSize + row.spacing : 0)
            key: tile.labelKey
            font.pixelSize: tile.labelSize
            font.weight: tile.labelWeight
            color: tile.labelColor
        }
        Rectangle {
            id: badge
            objectName: "tileBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.badgeCount !== undefined && tile.badgeCount !== null
            width: Math.max(height, badgeText.implicitWidth + KitTheme.s(12))
            height: badgeText.implicitHeight + KitTheme.s(6)
            radius: KitTheme.s(26)
            color: KitTheme.badge
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: badge.visible ? String(tile.badgeCount) : ""
                color: KitTheme.white
                font.pixelSize: KitTheme.s(14)
                font.weight: Font.DemiBold
            }
        }
    }
    Rectangle {
        objectName: "tileDivider"
        visible: tile.showDivider
        x: tile.sidePadding
        y: KitTheme.s(52) + KitTheme.s(2)
        width: tile.width - 2 * tile.sidePadding
        height: 1
        color: KitTheme.border
    }
    TapArea {
        width: tile.width
        height: KitTheme.s(52)
        enabled: tile.enabled
        onTapped: if (Throttles.accept("tiles") && tile.onPressed) tile.onPressed()
    }
}
