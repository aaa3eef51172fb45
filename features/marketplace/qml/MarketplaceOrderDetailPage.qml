import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// One order as the list opened it: its details, the shipping label and invoice, the customer,
// and the products under a band that stays at the top while they scroll. It changes nothing;
// the shipping number opens the template, the invoice line the invoice, the tax number copies.
Rectangle {
    id: page
    objectName: "MarketplaceOrderDetailPage"
    color: AppTheme.viewerSurface

    readonly property var order: MarketplaceOrderItemViewModel.order

    AppTopBar {
        id: topBar
        width: parent.width
    }
    Flickable {
        id: scroll
        objectName: "orderDetailScroll"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight + AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            width: scroll.width
            spacing: AppTheme.spaceM
            Item { width: 1; height: AppTheme.spaceXs }
            MarketplaceOrderDetailsSection { order: page.order }
            MarketplaceOrderInvoiceSection { order: page.order }
            MarketplaceOrderCustomerSection { order: page.order }
            Item {
                id: bandPlace
                width: parent.width
                height: band.height
            }
            MarketplaceOrderProductList { items: MarketplaceOrderItemViewModel.itemRows }
        }
        // The band scrolls up with the page and then stays at the top over the products.
        Rectangle {
            id: band
            objectName: "productsBand"
            y: Math.max(bandPlace.y, scroll.contentY)
            width: scroll.width
            height: bandTitle.implicitHeight + 2 * AppTheme.spaceS
            color: AppTheme.surface
            TranslatedText {
                id: bandTitle
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                key: "products"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
        }
    }
}
