import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The company's bank accounts with their balances; a row's sheet edits one, makes it passive or
// active again, or opens its movements or its turnover receipts.
ListPageScaffold {
    objectName: "BankAccountPage"
    addLabel: "add_bank_account"
    onAdd: () => BankAccounts.openAddForm()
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
            edit: id => BankAccounts.openEditForm(id),
            toggle: id => BankAccounts.toggleActivePassive(id),
            transactions: id => BankLists.openTransactions(id),
            turnover: id => BankLists.openTurnover(id)
        })
    }
}
