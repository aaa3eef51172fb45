import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// A new bank account (its branch, currency and type too) or one being edited (only its number,
// IBAN and SWIFT code); the branch field can make a branch on the spot.
Rectangle {
    id: page
    objectName: "BankAccountFormPage"
    color: AppTheme.surface
    readonly property var accountForm: BankAccounts.form
    readonly property bool adding: !BankAccounts.bankAccountIsUpdate

    function textOf(choices, id) {
        const found = choices.find(choice => choice.id === id)
        return found ? found.text : ""
    }

    FormHelper { id: accountHelper; name: "bank_account_info"; checksWhileEditing: true }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "bank_account_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: accountHelper
        onSave: BankAccounts.submitForBankAccount()

        Item {
            width: parent.width
            height: column.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: column
                helper: accountHelper
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    width: parent.width
                    key: "bank_account_form_app_bar_title"
                    font.weight: Font.Bold
                }
                BankAccountFields {
                    width: parent.width
                    accountForm: page.accountForm
                    withPicks: page.adding
                    branchChoices: BankLists.branchChoices
                    branchText: page.textOf(BankLists.branchChoices, page.accountForm.bankBranchId)
                    onBranchChosen: item => page.accountForm.bankBranchId = item.id
                    onAddBranch: () => QuickBankSheets.openQuickBankBranchSheetFor(page.accountForm)
                }
            }
        }
    }
}
