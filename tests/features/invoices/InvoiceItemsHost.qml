import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The items step with the totals panel under it, as the invoice form places them.
Item {
    id: host
    objectName: "InvoiceItemsHost"
    property var route
    implicitHeight: (Window.window ? Window.window.height : 750) * 0.9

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
