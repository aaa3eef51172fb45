import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The tabs 1 to 5 of the home page; the home tab is reached by the bar's back button.
Rectangle {
    id: bar
    objectName: "bottom_nav_bar"
    signal picked(int index)
    readonly property var items: [
        { index: 1, label: "outgoing", glyph: 0xE8E5 },
        { index: 2, label: "incoming", glyph: 0xE8E3 },
        { index: 3, label: "act", glyph: 0xE7EF },
        { index: 4, label: "stock", glyph: 0xE1A1 },
        { index: 5, label: "other", glyph: 0xE5D3 },
    ]
    implicitHeight: AppTheme.s(68)
    color: AppTheme.surface
    Rectangle { width: parent.width; height: 1; color: AppTheme.divider }

    Row {
        anchors.fill: parent
        Repeater {
            model: bar.items
            Item {
                id: slot
                required property var modelData
                readonly property bool selected: Home.bottomNavigationBarIndex === modelData.index
                objectName: "bottomBarItem_" + modelData.label
                width: bar.width / bar.items.length
                height: bar.height
                Column {
                    anchors.centerIn: parent
                    AppIconButton {
                        objectName: "bottomBarButton_" + slot.modelData.label
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: slot.modelData.glyph
                        color: slot.selected ? AppTheme.ink : AppTheme.inactive
                        onClicked: bar.picked(slot.modelData.index)
                    }
                    TranslatedText {
                        width: slot.width - AppTheme.spaceXs
                        horizontalAlignment: Text.AlignHCenter
                        key: slot.modelData.label
                        font.bold: true
                        font.pixelSize: AppTheme.fontCaption
                        color: slot.selected ? AppTheme.ink : AppTheme.inactive
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
