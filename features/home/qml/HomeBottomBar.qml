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
        { index: 1, label: "outgoing", glyph: Icons.glyph("trending_up") },
        { index: 2, label: "incoming", glyph: Icons.glyph("trending_down") },
        { index: 3, label: "act", glyph: Icons.glyph("group") },
        { index: 4, label: "stock", glyph: Icons.glyph("inventory_2") },
        { index: 5, label: "other", glyph: Icons.glyph("more_horiz") },
    ]
    implicitHeight: AppTheme.bottomBarHeight
    color: AppTheme.homeBarFill
    // The card's raised edge.
    Rectangle { y: -height; width: parent.width; height: 1; color: AppTheme.divider }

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
