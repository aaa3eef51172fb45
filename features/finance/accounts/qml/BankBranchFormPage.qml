import QtQuick
import Brantel.Finance

// A new branch of the chosen bank or one being renamed.
BankNameFormLayout {
    objectName: "BankBranchFormPage"
    appBarTitle: "bank_branch_form_app_bar_title"
    formName: "bank_branch"
    nameForm: BankBranches.form
    onSave: () => BankBranches.submitForBankBranch()
}
