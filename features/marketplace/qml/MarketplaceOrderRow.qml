import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// One imported order: customer and number, date and item count, total, status and invoiced
// chips, the marketplace's wordmark behind. In export mode it has a check box and a tap flips
// it; otherwise a tap opens the order's sheet.
Item {
    id: row
    required property var order
    property bool showActions: true
    property bool selected: false
    property var onTap: null
    property var onSelectionChanged: null
    implicitHeight: card.height

    Rectangle {
        id: card
        width: row.width
        height: content.implicitHeight + 2 * AppTheme.spaceM
        radius: AppTheme.radiusM
        color: AppTheme.surface
        border.color: AppTheme.border
        border.width: 1
        TapArea {
            objectName: "orderCard_" + row.order.id
            anchors.fill: parent
            radius: card.radius
            onTapped: {
                if (!row.showActions) {
                    if (row.onSelectionChanged)
                        row.onSelectionChanged(!row.selected)
                } else if (row.onTap) {
                    row.onTap()
                }
            }
        }
        MarketplaceLogo {
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            name: row.order.logo
            opacity: 0.15
            font.pixelSize: AppTheme.fontDisplay
        }
        AppIconButton {
            id: tick
            objectName: "orderTick_" + row.order.id
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.showActions
            width: visible ? AppTheme.marketplaceCheckSize : 0
            unthrottled: true
            glyph: row.selected ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
            color: row.selected ? AppTheme.primary : AppTheme.inactive
            onClicked: if (row.onSelectionChanged) row.onSelectionChanged(!row.selected)
        }
        Column {
            id: content
            anchors.left: tick.right
            anchors.leftMargin: AppTheme.spaceM
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceXs
            Item {
                width: parent.width
                height: Math.max(customer.implicitHeight, number.implicitHeight)
                Text {
                    id: customer
                    width: parent.width - number.implicitWidth - AppTheme.spaceS
                    text: row.order.customer
                    elide: Text.ElideRight
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                    color: AppTheme.ink
                }
                Text {
                    id: number
                    objectName: "orderNo_" + row.order.id
                    anchors.right: parent.right
                    text: qsTr("order_no").replace("@ORDER", row.order.orderNumber)
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
            }
            Item {
                width: parent.width
                height: Math.max(date.implicitHeight, items.implicitHeight)
                Text {
                    id: date
                    width: parent.width - items.implicitWidth - AppTheme.spaceS
                    text: row.order.date
                    elide: Text.ElideRight
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
                Text {
                    id: items
                    anchors.right: parent.right
                    text: qsTr("order_items_count").replace("@COUNT", row.order.itemsCount)
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
            }
            AmountText {
                amount: row.order.total
                currencyId: row.order.currencyId >= 0 ? row.order.currencyId : undefined
                pixelSize: AppTheme.fontLead
            }
            Row {
                anchors.right: parent.right
                spacing: AppTheme.spaceXs
                MarketplaceStatusChip {
                    objectName: "orderStatus_" + row.order.id
                    key: row.order.statusKey
                    tone: row.order.statusTone.length > 0 ? row.order.statusTone : "accent"
                }
                MarketplaceStatusChip {
                    objectName: "orderInvoiced_" + row.order.id
                    key: row.order.invoiced ? "order_invoiced" : "order_not_invoiced"
                    tone: row.order.invoiced ? "accent" : "badge"
                }
            }
        }
    }
}
