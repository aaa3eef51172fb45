import QtQuick
import Brantel.Finance

// A payment: money paid to an act, new or a draft being edited.
ReceiptFormLayout {
    objectName: "PaymentFormPage"
    receipts: PaymentReceipts
}
