import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// An order of the quick page: its check box, customer and number, total, date and status
// chip. A tap opens its sheet, a long press or the box picks it; the sheet's own copy takes no
// taps.
Item {
    id: row
    required property var order
    property bool isSheetTitle: false
    property bool ticked: false
    property var onTap: null
    property var onToggle: null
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
            objectName: "quickCard_" + row.order.id
            anchors.fill: parent
            radius: card.radius
            enabled: !row.isSheetTitle
            onTapped: if (row.onTap) row.onTap()
            holdable: true
            onLongPressed: if (row.onToggle) row.onToggle()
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
            objectName: "quickTick_" + row.order.id
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.isSheetTitle
            width: visible ? AppTheme.marketplaceCheckSize : 0
            unthrottled: true
            glyph: row.ticked ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
            color: row.ticked ? AppTheme.primary : AppTheme.inactive
            onClicked: if (row.onToggle) row.onToggle()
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
                    font.weight: Font.DemiBold
                    color: AppTheme.ink
                }
                Text {
                    id: number
                    anchors.right: parent.right
                    text: qsTr("order_no").replace("@ORDER", row.order.orderNumber)
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
            }
            AmountText {
                amount: row.order.total
                currencyId: row.order.currencyId >= 0 ? row.order.currencyId : undefined
                pixelSize: AppTheme.fontLead
            }
            Item {
                width: parent.width
                height: Math.max(date.implicitHeight, status.height)
                Text {
                    id: date
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - status.width - AppTheme.spaceS
                    text: row.order.date
                    elide: Text.ElideRight
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.secondaryText
                }
                MarketplaceStatusChip {
                    id: status
                    anchors.right: parent.right
                    key: row.order.statusKey
                    tone: row.order.statusTone
                }
            }
        }
    }
}
