import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The payments: money paid to acts, with the filters, the row commands and the export.
ListPageScaffold {
    objectName: "PaymentPage"
    addLabel: "add_payment"
    onAdd: () => PaymentReceipts.newReceipt()
    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: PaymentReceipts.load()
    Component.onDestruction: PaymentReceipts.listPageClosed()

    ReceiptListLayout {
        anchors.fill: parent
        list: PaymentReceipts
        titleKey: "payment_list"
    }
}
