import Brantel.Invoices

// The outgoing draft's totals (InvoiceTotalsPanel) from the line editor.
InvoiceTotalsPanel {
    objectName: "OutgoingInvoiceTotalsPanel"
    items: InvoiceItems
}
