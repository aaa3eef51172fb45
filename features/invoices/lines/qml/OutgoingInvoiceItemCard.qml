import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// One stored line of the draft: its name, quantity and price, its taxes, its total and, unless
// a despatch note covers it, the delete icon. A tap opens the line in the item sheet.
Rectangle {
    id: cardItem
    property var card: ({})
    // The incoming items step hands in its own.
    property var onEdit: id => InvoiceItems.editItem(id)
    property var onDelete: id => InvoiceItems.confirmDelete(id)
    // The taller of the two columns: the total and the delete button stay inside the border.
    implicitHeight: Math.max(content.implicitHeight, side.implicitHeight)
                    + 2 * AppTheme.itemRowPadding
    radius: AppTheme.radiusM
    color: AppTheme.surface
    border.color: AppTheme.divider

    TapArea {
        anchors.fill: parent
        onTapped: if (Throttles.accept("tiles")) cardItem.onEdit(cardItem.card.id)
    }
    Column {
        id: content
        x: AppTheme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - side.width - AppTheme.spaceM
        spacing: AppTheme.spaceXxs
        Text {
            objectName: "itemName"
            width: parent.width
            text: cardItem.card.name || ""
            elide: Text.ElideRight
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        Flow {
            width: parent.width
            spacing: AppTheme.spaceS
            Text {
                objectName: "itemQuantityLine"
                text: cardItem.card.quantityLine || ""
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Repeater {
                model: cardItem.card.taxLines || []
                Text {
                    required property var modelData
                    required property int index
                    objectName: "itemTaxLine_" + index
                    text: modelData
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
        }
        Row {
            spacing: AppTheme.spaceS
            Repeater {
                model: cardItem.card.otherLines || []
                Text {
                    required property var modelData
                    text: modelData
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
        }
    }
    Column {
        id: side
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spaceXs
        AmountText {
            objectName: "itemTotal"
            anchors.right: parent.right
            amount: cardItem.card.total || 0
            symbol: cardItem.card.symbol || ""
            pixelSize: AppTheme.fontBody
        }
        AppIconButton {
            objectName: "deleteInvoiceItem"
            anchors.right: parent.right
            visible: cardItem.card.deletable === true
            glyph: Icons.glyph("delete")
            color: AppTheme.badge
            onClicked: cardItem.onDelete(cardItem.card.id)
        }
    }
}
