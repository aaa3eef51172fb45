import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The company's cash accounts with their balances; a row's sheet makes one passive or active
// again or opens its movements or its turnover receipts.
ListPageScaffold {
    objectName: "CashPage"
    addLabel: "add_cash"
    onAdd: () => CashAccounts.openFormForCash()
    firstLoadStart: ListPageScaffold.NoLoad
    Component.onDestruction: CashLists.pageClosed()

    AccountListLayout {
        anchors.fill: parent
        titleKey: "cash_list"
        rowName: "cashRow"
        amountTrailing: true
        model: CashLists.rows
        showDisabled: CashLists.showDisabled
        onFlipShowDisabled: () => CashLists.flipShowDisabled()
        onRefresh: () => CashLists.load()
        run: ({
            toggle: id => CashAccounts.toggleActivePassive(id),
            transactions: id => CashLists.openTransactions(id),
            turnover: id => CashLists.openTurnover(id)
        })
    }
}
