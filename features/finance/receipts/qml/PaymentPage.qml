import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The payments: money paid to acts, with the filters, the row commands and the export.
ListPageScaffold {
    objectName: "PaymentPage"
    addLabel: "add_payment"
    onAdd: () => PaymentViewModel.newReceipt()
    onFirstLoad: PaymentViewModel.load()
    Component.onDestruction: PaymentViewModel.listPageClosed()

    ReceiptListLayout {
        anchors.fill: parent
        list: PaymentViewModel
        titleKey: "payment_list"
    }
}
