import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The document types an invoice is shared as; the QR entry only where it was asked for.
OptionsSheet {
    id: shareSheet
    objectName: "invoiceShareSheet"
    property bool withQr: true
    titleKey: "select_document_type"
    tiles: [
        { labelKey: "share_as_ubl", iconSource: "qrc:/brantel/assets/icons/xml.svg",
          onPressed: () => InvoiceStore.shareInvoiceAs(10) },
        { labelKey: "share_as_html", glyph: 0xE86F,
          onPressed: () => InvoiceStore.shareInvoiceAs(30) },
        { labelKey: "share_as_pdf", glyph: 0xE415,
          onPressed: () => InvoiceStore.shareInvoiceAs(40) },
        { labelKey: "share_as_image", glyph: 0xE3F4,
          onPressed: () => InvoiceStore.shareInvoiceAs(60) },
        { labelKey: "share_as_qr", glyph: 0xEF6B, visible: shareSheet.withQr,
          onPressed: () => InvoiceStore.shareInvoiceQr() }
    ]
}
