import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The prices of an item's stock; the chosen one becomes the price the item is based on.
SheetScaffold {
    id: sheet
    objectName: "ItemStockPriceSheet"
    windowShare: 0.8

    TranslatedText {
        id: title
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        key: "select_stock_price"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    ListView {
        anchors.top: title.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        clip: true
        spacing: AppTheme.spaceS
        model: PriceDefinitionItems.priceRows
        delegate: Rectangle {
            id: priceRow
            required property var modelData
            required property int index
            objectName: "itemPriceRow_" + index
            width: ListView.view.width
            implicitHeight: AppTheme.rowHeight
            radius: AppTheme.radiusM
            border.width: 1
            border.color: AppTheme.border
            color: AppTheme.surface
            Column {
                x: AppTheme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                spacing: AppTheme.spaceXs
                Text {
                    text: priceRow.modelData.unit
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                StockBadge {
                    visible: priceRow.modelData.badgeKey.length > 0
                    key: priceRow.modelData.badgeKey
                    fill: AppTheme[priceRow.modelData.tone]
                }
            }
            AmountText {
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                amount: priceRow.modelData.amount
                symbol: priceRow.modelData.currencyCode
                pixelSize: AppTheme.fontBody
            }
            TapArea {
                anchors.fill: parent
                radius: priceRow.radius
                onTapped: PriceDefinitionItems.chooseItemPrice(priceRow.modelData.id)
            }
        }
    }
}
