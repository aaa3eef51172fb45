import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// One stock of a price definition: the stock price it is based on (tap to choose another),
// its discount in percent and its own price. Edits are kept until the form completes.
Rectangle {
    id: card
    required property var row
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    radius: AppTheme.radiusM
    border.width: 1
    border.color: AppTheme.border
    color: AppTheme.surface

    FormHelper { id: cardForm; name: "stock_price_definitions" }

    Column {
        id: column
        x: AppTheme.spaceM
        y: AppTheme.spaceM
        width: card.width - 2 * x
        spacing: AppTheme.spaceS
        Item {
            width: parent.width
            height: Math.max(stockName.implicitHeight, selector.height, remove.height)
            Text {
                id: stockName
                objectName: "itemStockName"
                width: parent.width - selector.width - remove.width - 2 * AppTheme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                text: card.row.stockName
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Rectangle {
                id: selector
                objectName: "itemPriceSelector"
                anchors.right: remove.left
                anchors.rightMargin: AppTheme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(selectorText.implicitWidth + 2 * AppTheme.spaceS + AppTheme.iconL, card.width * 0.5)
                height: AppTheme.priceSelectorHeight
                radius: AppTheme.radiusS
                border.width: 1
                border.color: AppTheme.border
                color: AppTheme.surface
                Text {
                    id: selectorText
                    objectName: "itemPriceText"
                    x: AppTheme.spaceS
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - AppTheme.spaceS - AppTheme.iconL
                    text: card.row.selectorText
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: AppTheme.spaceXs
                    anchors.verticalCenter: parent.verticalCenter
                    text: Icons.text("arrow_drop_down")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.fontTitle
                    color: AppTheme.ink
                }
                TapArea {
                    anchors.fill: parent
                    radius: selector.radius
                    onTapped: PriceDefinitionItems.openItemPriceSheet(card.row.id)
                }
            }
            AppIconButton {
                id: remove
                objectName: "itemDelete"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("delete")
                color: AppTheme.badge
                onClicked: PriceDefinitionItems.confirmDeleteItem(card.row.id)
            }
        }
        AppForm {
            helper: cardForm
            width: parent.width
            FieldRow {
                AppTextField {
                    labelKey: "product_and_services_discount"
                    kind: "money"
                    initialValue: card.row.discountText
                    onChanged: value => PriceDefinitionItems.setItemDiscount(
                                   card.row.id, value === null ? "" : value)
                }
                AppTextField {
                    labelKey: "price"
                    kind: "money"
                    initialValue: card.row.priceText
                    onChanged: value => PriceDefinitionItems.setItemPrice(
                                   card.row.id, value === null ? "" : value)
                }
            }
        }
    }
}
