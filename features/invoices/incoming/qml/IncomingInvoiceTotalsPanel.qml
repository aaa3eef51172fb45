import QtQuick
import Brantel.Invoices

// The incoming draft's totals (InvoiceTotalsPanel): a swipe down folds the rows, which open and
// close on their own curve, the figures are stronger and the parts' names start with
// "incoming".
InvoiceTotalsPanel {
    objectName: "IncomingInvoiceTotalsPanel"
    items: IncomingInvoiceItems
    swipeDownOpens: false
    heightCurve: [0.18, 1.0, 0.04, 1.0]
    rowAmountWeight: Font.DemiBold
    totalLabelWeight: Font.Normal
    totalAmountWeight: Font.Bold
    namePrefix: "incoming"
}
