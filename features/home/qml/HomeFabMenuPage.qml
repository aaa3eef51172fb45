import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Home

// The "new" actions of the home page; each closes this page first.
Rectangle {
    id: page
    objectName: "HomeFabMenuPage"
    color: AppTheme.primary

    readonly property var entries: [
        { label: "stock_receipt", glyph: Icons.glyph("receipt"), action: () => Home.openRoute("/stock-receipt") },
        { label: "payment", glyph: Icons.glyph("payment"), action: () => Home.openRoute("/payment-form") },
        { label: "get_money", glyph: Icons.glyph("attach_money"), action: () => Home.openRoute("/get-money-form") },
        { label: "outgoing_despatch", glyph: Icons.glyph("local_shipping"), action: () => Home.openNewOutgoingDespatch() },
        { label: "outgoing_invoice", glyph: Icons.glyph("trending_up"), action: () => Home.openRoute("/outgoing-invoice-form") },
    ]

    Column {
        id: column
        anchors.bottom: closeButton.top
        anchors.bottomMargin: AppTheme.spaceXl
        x: AppTheme.spaceXl
        width: page.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            key: "add_new_action"
            color: AppTheme.inkOnPrimary
            font.pixelSize: AppTheme.fontHeading
            font.bold: true
        }
        Repeater {
            model: page.entries
            Column {
                id: entry
                required property var modelData
                width: column.width
                spacing: AppTheme.spaceS
                PressScaleButton {
                    objectName: "fabEntry_" + entry.modelData.label
                    width: parent.width
                    height: AppTheme.compactRowHeight
                    onPressed: () => {
                        const action = entry.modelData.action
                        Navigator.pop()
                        action()
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: AppTheme.spaceM
                        Text {
                            text: String.fromCodePoint(entry.modelData.glyph)
                            font.family: Icons.family
                            font.pixelSize: AppTheme.fontXLarge
                            color: AppTheme.inkOnPrimary
                        }
                        TranslatedText {
                            key: entry.modelData.label
                            color: AppTheme.inkOnPrimary
                            font.pixelSize: AppTheme.fontLead
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1.5; color: AppTheme.inkOnPrimary }
            }
        }
    }
    AddActionButton {
        id: closeButton
        objectName: "fabClose"
        // Above the bottom card, which cuts its notch where the button reaches into it.
        z: 1
        anchors.right: page.right
        anchors.bottom: bottomBar.top
        anchors.margins: AppTheme.spaceL
        anchors.rightMargin: cornerMargin
        usableWithoutCompany: true
        label: "close"
        onPressed: () => Navigator.pop()
    }
    HomeBottomBar {
        id: bottomBar
        width: page.width
        anchors.bottom: page.bottom
        notchFor: closeButton
        notchFill: page.color
        // Tab walks the menu, not the bar under it; a click on the bar still leaves the menu.
        tabStops: false
        onPicked: index => {
            Navigator.pop()
            Home.changePage(index, true)
        }
    }
}
