import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// A branch made on the spot: its bank (which can be made here too) and its name; the bank-account
// sheet below then shows it as the account's branch.
QuickFormSheet {
    id: sheet
    objectName: "QuickBankBranchSheet"
    titleKey: "quick_bank_branch_form_title"
    formName: "bank_branch"
    onApply: () => QuickBankSheets.submitBankBranch()
    readonly property var branchForm: QuickBankSheets.bankBranchForm

    DropdownField {
        objectName: "bank_name"
        width: parent.width
        labelKey: "bank_name"
        items: QuickBankSheets.bankChoices
        itemText: item => item.text
        initialValue: QuickBankSheets.bankText
        validator: Rules.requiredText()
        onChosen: item => QuickBankSheets.selectBank(item.id)
        onAdd: () => QuickBankSheets.openQuickBankSheet()
    }
    AppTextField {
        objectName: "bank_branch_name"
        width: parent.width
        labelKey: "bank_branch_name"
        initialValue: sheet.branchForm.name
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onChanged: value => sheet.branchForm.name = value ?? ""
    }
}
