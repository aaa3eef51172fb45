import QtQuick
import Brantel.Finance

// A collection: money received from an act, new or a draft being edited.
ReceiptFormLayout {
    objectName: "GetMoneyFormPage"
    receipts: GetMoneyReceipts
}
