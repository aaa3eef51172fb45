import QtQuick
import Brantel.Shell
import Brantel.Kit

// One option tile of a sheet or menu; taps pass the shared 1 s throttle of every tile.
Item {
    id: tile
    property string labelKey
    property int glyph: 0
    property real iconSize: AppTheme.s(22)
    property url iconSource
    property real labelSize: AppTheme.fontBody
    property int labelWeight: Font.DemiBold
    property color labelColor: AppTheme.ink
    property color iconColor: AppTheme.strongInk
    property bool enabled: true
    property var badgeCount: undefined
    property bool showDivider: true
    property var onPressed: null
    // 5 % of a phone's window; in a window wider than the page column the sheet's own inset,
    // where its title and header start, so the entries do not stand further in than they do.
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real sidePadding: windowWidth > AppTheme.pageColumnMaxWidth ? AppTheme.spaceL
                                                                                : windowWidth * 0.05
    // The keyboard is here and the ring shows it.
    readonly property alias visualFocus: tapArea.visualFocus
    implicitWidth: row.implicitWidth + 2 * sidePadding
    implicitHeight: AppTheme.s(52) + (showDivider ? AppTheme.s(4) : 0)
    opacity: enabled ? 1 : 0.4

    Row {
        id: row
        x: tile.sidePadding
        width: tile.width - 2 * tile.sidePadding
        height: AppTheme.s(52)
        spacing: AppTheme.spaceM
        Text {
            objectName: "tileIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.glyph > 0
            text: tile.glyph > 0 ? String.fromCodePoint(tile.glyph) : ""
            font.family: Icons.family
            font.pixelSize: tile.iconSize
            color: tile.enabled ? tile.iconColor : AppTheme.muted
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.iconSource.toString().length > 0 // qmllint disable type
            source: tile.iconSource
            sourceSize.width: tile.iconSize
            sourceSize.height: tile.iconSize
        }
        TranslatedText {
            objectName: "tileLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - (badge.visible ? badge.width + row.spacing : 0)
                   - (tile.glyph > 0 || tile.iconSource.toString().length > 0 // qmllint disable type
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
            width: Math.max(height, badgeText.implicitWidth + AppTheme.s(12))
            height: badgeText.implicitHeight + AppTheme.s(6)
            radius: AppTheme.s(26)
            color: AppTheme.badge
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: badge.visible ? String(tile.badgeCount) : ""
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
        }
    }
    Rectangle {
        objectName: "tileDivider"
        visible: tile.showDivider
        x: tile.sidePadding
        y: AppTheme.s(52) + AppTheme.s(2)
        width: tile.width - 2 * tile.sidePadding
        height: 1
        color: AppTheme.border
    }
    TapArea {
        id: tapArea
        width: tile.width
        height: AppTheme.s(52)
        enabled: tile.enabled
        onTapped: if (Throttles.accept("tiles") && tile.onPressed) tile.onPressed()
    }
}
