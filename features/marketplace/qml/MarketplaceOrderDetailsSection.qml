import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The order's marketplace and connection, number, date, status and invoiced state.
MarketplaceDetailCard {
    id: section
    required property var order
    objectName: "orderDetailsCard"
    titleKey: "order_details"
    trailing: MarketplaceLogo { name: section.order.logo || "trendyol" }

    MarketplaceDetailLine {
        objectName: "detailConnection"
        labelKey: "marketplace"
        value: section.order.connectionName || ""
    }
    HorizontalRule {}
    MarketplaceDetailLine {
        objectName: "detailOrderNumber"
        labelKey: "order_number"
        value: section.order.orderNumber || ""
    }
    HorizontalRule {}
    MarketplaceDetailLine {
        objectName: "detailDate"
        labelKey: "order_date"
        value: section.order.date || ""
    }
    HorizontalRule {}
    Row {
        topPadding: AppTheme.spaceS
        bottomPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        MarketplaceStatusChip {
            objectName: "detailStatus"
            key: section.order.statusKey || ""
            tone: section.order.statusTone || "accent"
        }
        MarketplaceStatusChip {
            objectName: "detailInvoiced"
            key: section.order.isInvoiced ? "order_invoiced" : "order_not_invoiced"
            tone: section.order.isInvoiced ? "accent" : "badge"
        }
    }
}
