import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The tabs 1 to 5 of the home page; the home tab is reached by the bar's back button. The card
// is raised (a shadow above its edge), and where the page's floating button reaches into it a
// notch is cut around the button with a margin all round.
Rectangle {
    id: bar
    objectName: "bottom_nav_bar"
    signal picked(int index)
    // The page's floating button, a sibling of the bar; the notch follows it.
    property Item notchFor: null
    // What shows through the notch: the page behind the bar.
    property color notchFill: AppTheme.surface
    // Whether Tab stops on its buttons (not while a menu page is drawn over it).
    property bool tabStops: true
    // Cut only where the button, grown by the margin, reaches into the card.
    readonly property bool notched: notchFor !== null && notchFor.visible
                                    && notchFor.y + notchFor.height + AppTheme.homeBarNotchMargin > y
                                    && notchFor.x < x + width
    readonly property real notchLeft: notched ? notchFor.x - x - AppTheme.homeBarNotchMargin : 0
    readonly property real notchTop: notched ? notchFor.y - y - AppTheme.homeBarNotchMargin : 0
    readonly property real notchWidth: notched ? notchFor.width + 2 * AppTheme.homeBarNotchMargin : 0
    readonly property real notchHeight: notched ? notchFor.height + 2 * AppTheme.homeBarNotchMargin : 0
    readonly property var items: [
        { index: 1, label: "outgoing", glyph: Icons.glyph("trending_up") },
        { index: 2, label: "incoming", glyph: Icons.glyph("trending_down") },
        { index: 3, label: "act", glyph: Icons.glyph("group") },
        { index: 4, label: "stock", glyph: Icons.glyph("inventory_2") },
        { index: 5, label: "other", glyph: Icons.glyph("more_horiz") },
    ]
    implicitHeight: AppTheme.bottomBarHeight
    color: AppTheme.homeBarFill

    // Elevation 1: a shadow above the edge, left and right of the notch.
    component EdgeShadow: Rectangle {
        y: -height
        height: AppTheme.homeBarShadowHeight
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: AppTheme.homeBarShadow }
        }
    }
    EdgeShadow {
        objectName: "bottomBarShadow"
        width: bar.notched ? Math.max(0, bar.notchLeft) : bar.width
    }
    EdgeShadow {
        visible: bar.notched
        x: bar.notchLeft + bar.notchWidth
        width: Math.max(0, bar.width - x)
    }
    // The notch: the part of the button's outline, grown by the margin, that lies in the card.
    Item {
        anchors.fill: parent
        clip: true
        visible: bar.notched
        Rectangle {
            objectName: "bottomBarNotch"
            x: bar.notchLeft
            y: bar.notchTop
            width: bar.notchWidth
            height: bar.notchHeight
            radius: height / 2
            color: bar.notchFill
        }
    }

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
                        tabStop: bar.tabStops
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
