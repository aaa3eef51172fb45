import QtQuick
import Brantel.Invoices

// The incoming draft's totals (InvoiceTotalsPanel): a swipe down folds the rows, the figures
// are stronger and the parts' names start with "incoming".
InvoiceTotalsPanel {
    objectName: "IncomingInvoiceTotalsPanel"
    items: IncomingInvoiceItems
    swipeDownOpens: false
    rowAmountWeight: Font.DemiBold
    totalLabelWeight: Font.Normal
    totalAmountWeight: Font.Bold
    namePrefix: "incoming"
}
