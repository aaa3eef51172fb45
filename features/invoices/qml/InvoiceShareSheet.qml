import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The document types an invoice is shared as, in the store's entries; the QR entry only where
// it was asked for.
OptionsSheet {
    id: shareSheet
    objectName: "invoiceShareSheet"
    property bool withQr: true
    readonly property var entries: InvoiceStore.shareTiles(shareSheet.withQr)
    titleKey: "select_document_type"
    tiles: shareSheet.entries.map((tile, index) => ({
        labelKey: tile.labelKey,
        glyph: tile.glyph,
        iconSource: tile.iconSource,
        onPressed: () => InvoiceStore.shareInvoiceEntry(shareSheet.withQr, index)
    }))
}
