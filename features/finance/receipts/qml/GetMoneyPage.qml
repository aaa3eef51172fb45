import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The collections: money received from acts, with the filters, the row commands and the export.
ListPageScaffold {
    objectName: "GetMoneyPage"
    addLabel: "add_get_money"
    onAdd: () => GetMoneyReceipts.newReceipt()
    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: GetMoneyReceipts.load()
    Component.onDestruction: GetMoneyReceipts.listPageClosed()

    ReceiptListLayout {
        anchors.fill: parent
        list: GetMoneyReceipts
        titleKey: "get_money_list"
    }
}
