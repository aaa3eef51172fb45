import QtQuick
import Brantel.Shell
import Brantel.Invoices

// The outgoing and the incoming totals panels, each on a line editor of its own that only
// counts its folds, side by side: the panels' swipes are what differs between them.
Row {
    id: host
    objectName: "totalsPanelsHost"
    property var route
    width: parent ? parent.width : 0

    component Editor: QtObject {
        property bool collapsed: true
        readonly property var totals: ({ rows: [{ key: "invoice_total_vat", text: "40,00" },
                                                { key: "invoice_total_cost", text: "240,00" }],
                                         collapsed: collapsed })
        function toggleDetails() { collapsed = !collapsed }
    }
    property Editor outgoingItems: Editor {}
    property Editor incomingItems: Editor {}

    OutgoingInvoiceTotalsPanel {
        width: host.width / 2
        items: host.outgoingItems
        showButtons: false
    }
    IncomingInvoiceTotalsPanel {
        width: host.width / 2
        items: host.incomingItems
        showButtons: false
    }
}
