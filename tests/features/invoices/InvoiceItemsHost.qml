import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The items step with the totals panel under it, as the invoice form places them.
SheetScaffold {
    id: host
    objectName: "InvoiceItemsHost"
    windowShare: 0.9

    OutgoingInvoiceItemsStep {
        anchors.top: parent.top
        anchors.bottom: totals.top
        width: host.width
    }
    OutgoingInvoiceTotalsPanel {
        id: totals
        anchors.bottom: parent.bottom
        width: host.width
        showButtons: false
        showAmountInWords: true
    }
}
