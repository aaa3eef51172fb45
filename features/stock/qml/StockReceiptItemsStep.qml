import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The receipt's items: their count, the receipt's warehouses, one row per item and the add
// button, which picks a product with the prices of the receipt's direction.
Item {
    id: step
    objectName: "StockReceiptItemsStep"

    Column {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        spacing: AppTheme.spaceXs
        TranslatedText {
            width: parent.width
            key: "stock_receipt_item_informations"
            color: AppTheme.caption
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "receiptItemCount"
            width: parent.width
            text: StockReceiptItems.itemCount + " adet"
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        Row {
            width: parent.width
            spacing: AppTheme.spaceXs
            Text {
                objectName: "receiptItemsWarehouse"
                text: StockReceipts.receiptWarehouseName
                color: AppTheme.ink
            }
            ReceiptGlyph {
                visible: StockReceipts.receiptTargetWarehouseName.length > 0
                glyph: Icons.glyph("arrow_forward")
                font.pixelSize: AppTheme.fontBody
            }
            Text {
                visible: StockReceipts.receiptTargetWarehouseName.length > 0
                text: StockReceipts.receiptTargetWarehouseName
                color: AppTheme.ink
            }
        }
    }
    PagedListView {
        objectName: "receiptItemRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: addButton.top
        anchors.bottomMargin: AppTheme.spaceS
        width: parent.width
        model: StockReceiptItems.rows
        onRefresh: () => StockReceiptItems.reload()
        delegate: StockReceiptItemRow {
            required property int index
            required property var row
            objectName: "receiptItemRow_" + index
            width: ListView.view.width
            item: row
        }
    }
    AppButton {
        id: addButton
        objectName: "addReceiptItem"
        x: AppTheme.spaceL
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        width: parent.width - 2 * x
        key: "add"
        onClicked: StockReceiptItems.addStock()
    }
}
