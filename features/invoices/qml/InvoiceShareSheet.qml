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
        { labelKey: "share_as_html", glyph: Icons.glyph("code"),
          onPressed: () => InvoiceStore.shareInvoiceAs(30) },
        { labelKey: "share_as_pdf", glyph: Icons.glyph("picture_as_pdf"),
          onPressed: () => InvoiceStore.shareInvoiceAs(40) },
        { labelKey: "share_as_image", glyph: Icons.glyph("image"),
          onPressed: () => InvoiceStore.shareInvoiceAs(60) },
        { labelKey: "share_as_qr", glyph: Icons.glyph("qr_code"), visible: shareSheet.withQr,
          onPressed: () => InvoiceStore.shareInvoiceQr() }
    ]
}
