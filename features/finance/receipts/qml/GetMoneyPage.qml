import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The collections: money received from acts, with the filters, the row commands and the export.
ListPageScaffold {
    objectName: "GetMoneyPage"
    addLabel: "add_get_money"
    onAdd: () => GetMoneyViewModel.newReceipt()
    onFirstLoad: GetMoneyViewModel.load()
    Component.onDestruction: GetMoneyViewModel.listPageClosed()

    ReceiptListLayout {
        anchors.fill: parent
        list: GetMoneyViewModel
        titleKey: "get_money_list"
    }
}
