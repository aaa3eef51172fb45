import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// A bank account made on the spot: the form the bank-account page uses, whose branch field can
// make a branch (and that one a bank) in a sheet over this one.
QuickFormSheet {
    id: sheet
    objectName: "QuickBankAccountSheet"
    titleKey: "quick_bank_account_form_title"
    formName: "bank_account"
    onApply: () => QuickBankSheets.submitBankAccount()

    BankAccountFields {
        width: parent.width
        accountForm: QuickBankSheets.bankAccountForm
        branchChoices: QuickBankSheets.branchChoices
        branchText: QuickBankSheets.branchText
        onBranchChosen: item => QuickBankSheets.selectBranch(item.id)
        onAddBranch: () => QuickBankSheets.openQuickBankBranchSheet()
    }
}
