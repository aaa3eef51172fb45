import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The party's special prices of the line's stock; a tap puts the price, its id and its discount
// into the line. `line` is the line that opened the sheet (the outgoing one unless given).
SheetScaffold {
    id: sheet
    objectName: "PriceDefinitionSheet"
    windowShare: 0.8
    property var line: InvoiceLine
    readonly property var rows: line.specialPriceRows()

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        TranslatedText {
            width: parent.width
            key: "select_price_definition"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: "select_price_definition_sub"
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    ListView {
        objectName: "priceDefinitionRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        clip: true
        spacing: AppTheme.spaceS
        model: sheet.rows
        EmptyState {
            anchors.centerIn: parent
            visible: sheet.rows.length === 0
        }
        delegate: Column {
            id: block
            required property var modelData
            required property int index
            objectName: "priceDefinitionRow_" + index
            width: ListView.view.width
            spacing: AppTheme.spaceXs
            Text {
                text: block.modelData.name
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Rectangle {
                width: parent.width
                height: AppTheme.rowHeight
                radius: AppTheme.radiusM
                color: AppTheme.surface
                border.color: AppTheme.divider
                TapArea {
                    anchors.fill: parent
                    onTapped: sheet.line.pickSpecialPrice(block.index)
                }
                Column {
                    x: AppTheme.spaceM
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * x - price.width
                    Text {
                        width: parent.width
                        text: block.modelData.stockName || ""
                        elide: Text.ElideRight
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                    }
                    Text {
                        visible: (block.modelData.discount || "").length > 0
                        text: block.modelData.discount || ""
                        color: AppTheme.action
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
                AmountText {
                    id: price
                    anchors.right: parent.right
                    anchors.rightMargin: AppTheme.spaceM
                    anchors.verticalCenter: parent.verticalCenter
                    visible: block.modelData.hasPrice === true
                    amount: block.modelData.price || 0
                    symbol: block.modelData.currency || ""
                    pixelSize: AppTheme.fontBody
                }
            }
        }
    }
}
