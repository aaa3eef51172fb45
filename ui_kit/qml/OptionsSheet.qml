import QtQuick
import Brantel.Shell
import Brantel.Kit

// The option sheet: drag handle, title, optional header, the visible tiles with a divider
// between neighbours, optional footer. A tile's action decides whether the sheet closes.
SheetScaffold {
    id: sheet
    objectName: "optionsSheet"
    property string titleKey
    // Each tile: { labelKey, onPressed, glyph, iconColor, iconSource, enabled, visible,
    // badgeCount }.
    property var tiles: []
    property Component header: null
    property Component footer: null
    readonly property var shownTiles: tiles.filter(t => t.visible === undefined || t.visible)
    // It goes as it came, in 400 ms.
    leaveDuration: 400
    implicitHeight: Math.min(column.implicitHeight + AppTheme.s(16),
                             sheet.windowHeight * 0.9)

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + AppTheme.s(16)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: sheet.width
            spacing: AppTheme.spaceS
            Item { width: 1; height: AppTheme.s(4) }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(Window.window ? Window.window.width : sheet.width, AppTheme.pageColumnMaxWidth) * 0.06
                height: 4
                radius: height / 2
                color: AppTheme.withAlpha(AppTheme.inactive, 0.3)
            }
            TranslatedText {
                objectName: "optionsSheetTitle"
                x: AppTheme.s(16)
                width: parent.width - 2 * x
                key: sheet.titleKey
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Loader { width: parent.width; active: sheet.header !== null; sourceComponent: sheet.header }
            Column {
                width: parent.width
                Repeater {
                    model: sheet.shownTiles
                    LabeledButton {
                        required property int index
                        required property var modelData
                        objectName: "optionTile_" + modelData.labelKey
                        width: sheet.width
                        labelKey: modelData.labelKey
                        glyph: modelData.glyph || 0
                        iconColor: modelData.iconColor || AppTheme.strongInk
                        iconSource: modelData.iconSource || ""
                        enabled: modelData.enabled === undefined || modelData.enabled
                        badgeCount: modelData.badgeCount
                        onPressed: modelData.onPressed || null
                        showDivider: index < sheet.shownTiles.length - 1
                    }
                }
            }
            Loader { width: parent.width; active: sheet.footer !== null; sourceComponent: sheet.footer }
        }
    }
}
