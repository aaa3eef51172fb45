import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The second step of the price definition form: the definition's stocks, each with its price
// and discount, and the button that adds more stocks.
Item {
    id: step
    objectName: "StockPriceItemsStep"

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: step.width - 2 * x
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, addStocks.height)
            TranslatedText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - addStocks.width - AppTheme.spaceS
                key: "stock_price_definitions_item_list"
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            AppTextButton {
                id: addStocks
                objectName: "itemsAdd"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                key: "add"
                color: AppTheme.accent
                onClicked: PriceDefinitionItems.openStockSheet()
            }
        }
        Text {
            objectName: "itemCount"
            width: parent.width
            text: qsTr("piece").replace("@PIECE", PriceDefinitionItems.itemCount)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    PagedListView {
        objectName: "itemRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        model: PriceDefinitionItems.itemRows
        onRefresh: () => PriceDefinitionItems.reload()
        delegate: StockPriceItemCard {
            required property int index
            objectName: "itemCard_" + index
            width: ListView.view.width
        }
    }
}
