import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// Whether the shipping label was printed, the shipping number that opens the template, and
// the invoice line that opens the invoice once the order is invoiced.
MarketplaceDetailCard {
    id: section
    required property var order
    objectName: "orderInvoiceCard"
    titleKey: "barcode_invoice"
    trailing: Row {
        spacing: AppTheme.spaceXs
        TranslatedText {
            objectName: "detailLabelPrinted"
            anchors.verticalCenter: parent.verticalCenter
            key: section.order.labelPrinted ? "barcode_printed" : "barcode_not_printed"
            font.pixelSize: AppTheme.fontCaption
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: AppTheme.marketplaceMarkSize
            height: width
            radius: width / 2
            color: section.order.labelPrinted ? AppTheme.accent : AppTheme.badge
        }
    }

    MarketplaceDetailLine {
        objectName: "detailShipping"
        labelKey: "shipping_template"
        value: section.order.shippingNumber || ""
        onTap: () => MarketplaceOrderViewModel.openShippingTemplate(section.order.id)
    }
    HorizontalRule {}
    MarketplaceDetailLine {
        objectName: "detailInvoice"
        labelKey: "invoice"
        value: section.order.isInvoiced
               ? (section.order.invoiceDocNo || qsTr("order_invoice_is_draft"))
               : qsTr("order_not_yet_invoiced")
        onTap: section.order.isInvoiced
               ? () => MarketplaceOrderViewModel.previewInvoice(section.order.id)
               : null
    }
}
