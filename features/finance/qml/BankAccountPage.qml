import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The company's bank accounts with their balances; a row's sheet makes one passive or active
// again or opens its movements.
ListPageScaffold {
    objectName: "BankAccountPage"
    onFirstLoad: BankLists.loadAccounts()

    AccountListLayout {
        anchors.fill: parent
        titleKey: "bank_accounts"
        rowName: "bankAccountRow"
        model: BankLists.accounts
        showDisabled: BankLists.accountShowDisabled
        onFlipShowDisabled: () => BankLists.flipAccountShowDisabled()
        onRefresh: () => BankLists.loadAccounts()
        run: ({
            toggle: id => BankAccountViewModel.toggleActivePassive(id),
            transactions: id => BankLists.openTransactions(id)
        })
    }
}
