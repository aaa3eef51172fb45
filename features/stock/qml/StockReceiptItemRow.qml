import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// One item of a receipt: delete, the product with its unit price, and its quantity with the
// quantity in the product's own unit when its unit converts. A tap opens the item's sheet.
Rectangle {
    id: row
    property var item
    implicitHeight: Math.max(content.implicitHeight, remove.height) + AppTheme.compactCardPadding
    color: AppTheme.surface

    AppIconButton {
        id: remove
        objectName: "removeItem"
        x: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.glyph("delete")
        color: AppTheme.badge
        onClicked: StockReceiptItems.confirmDelete(row.item.id)
    }
    Column {
        id: content
        anchors.left: remove.right
        anchors.leftMargin: AppTheme.spaceS
        anchors.right: chip.left
        anchors.rightMargin: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spaceXxs
        Text {
            objectName: "itemStockName"
            width: parent.width
            text: row.item.stockName
            elide: Text.ElideRight
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        AmountText {
            visible: row.item.hasPrice
            width: parent.width
            height: visible ? implicitHeight : 0
            amount: row.item.unitPrice
            symbol: row.item.currencyName
            pixelSize: AppTheme.fontBody
        }
    }
    Rectangle {
        id: chip
        objectName: "itemQuantityChip"
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        width: chipText.implicitWidth + 2 * AppTheme.spaceS
        height: chipText.implicitHeight + AppTheme.spaceXs
        radius: AppTheme.radiusS
        color: AppTheme.subtleFill
        Text {
            id: chipText
            objectName: "itemQuantityText"
            anchors.centerIn: parent
            text: row.item.chip
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontCaption
        }
    }
    TapArea {
        anchors.left: content.left
        anchors.right: parent.right
        height: parent.height
        onTapped: StockReceiptItems.openItem(row.item.id)
    }
    HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
}
