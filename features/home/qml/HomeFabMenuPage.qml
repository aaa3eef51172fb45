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

    Keys.onEscapePressed: Navigator.pop()

    readonly property var entries: [
        { label: "stock_receipt", glyph: 0xE8B0, action: () => Home.openRoute("/stock-receipt") },
        { label: "payment", glyph: 0xE8A1, action: () => Home.openRoute("/payment-form") },
        { label: "get_money", glyph: 0xE227, action: () => Home.openRoute("/get-money-form") },
        { label: "outgoing_despatch", glyph: 0xE558, action: () => Home.openNewOutgoingDespatch() },
        { label: "outgoing_invoice", glyph: 0xE8E5, action: () => Home.openRoute("/outgoing-invoice-form") },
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
                    height: AppTheme.s(44)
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
                            font.family: "Material Icons"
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
        anchors.right: page.right
        anchors.bottom: bottomBar.top
        anchors.margins: AppTheme.spaceL
        usableWithoutCompany: true
        label: "close"
        onPressed: () => Navigator.pop()
    }
    HomeBottomBar {
        id: bottomBar
        width: page.width
        anchors.bottom: page.bottom
        onPicked: index => {
            Navigator.pop()
            Home.changePage(index, true)
        }
    }
}
