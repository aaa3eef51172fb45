import QtQuick

// The items step of the outgoing invoice form; empty until it is built.
Item {
    id: step
    objectName: "OutgoingInvoiceItemsStep"
}
