import QtQuick

// The totals of the draft as last reloaded; empty until it is built.
Column {
    id: panel
    objectName: "OutgoingInvoiceTotalsPanel"
    property bool showButtons: true
    property bool showAmountInWords: false
}
