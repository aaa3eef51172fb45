import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The fields of a bank account shared by the bank-account form and the quick sheet: number
// (required), IBAN (empty or 20 to 34 characters), SWIFT code and, while `withPicks`, the
// branch (with its add button), the currency and the account type, all required.
Column {
    id: fields
    property var accountForm
    property bool withPicks: true
    property var branchChoices: []
    property string branchText
    property var onBranchChosen: null
    property var onAddBranch: null
    spacing: AppTheme.spaceS

    function textOf(choices, id) {
        const found = choices.find(choice => choice.id === id)
        return found ? found.text : ""
    }

    AppTextField {
        objectName: "account_number"
        width: parent.width
        labelKey: "account_number"
        initialValue: fields.accountForm.accountNumber
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onChanged: value => fields.accountForm.accountNumber = value ?? ""
    }
    AppTextField {
        id: iban
        objectName: "iban"
        width: parent.width
        labelKey: "iban"
        kind: "iban"
        initialValue: fields.accountForm.iban
        // At most 34 characters, and at least 20 unless it stays empty.
        validator: iban.text.length > 0 ? Rules.compose([Rules.minLength(20), Rules.maxLength(34)])
                                        : Rules.maxLength(34)
        validatesWhileTyping: true
        onChanged: value => fields.accountForm.iban = value ?? ""
    }
    AppTextField {
        objectName: "swift_no"
        width: parent.width
        labelKey: "swift_no"
        initialValue: fields.accountForm.swiftNo
        onChanged: value => fields.accountForm.swiftNo = value ?? ""
    }
    DropdownField {
        objectName: "bank_branch"
        visible: fields.withPicks
        width: parent.width
        labelKey: "bank_branch"
        items: fields.branchChoices
        itemText: item => item.text
        initialValue: fields.branchText
        initialIndexOf: items => items.findIndex(item => item.id === fields.accountForm.bankBranchId)
        validator: fields.withPicks ? Rules.requiredText() : undefined
        onChosen: item => fields.onBranchChosen(item)
        onAdd: fields.onAddBranch
    }
    FieldRow {
        visible: fields.withPicks
        width: parent.width
        DropdownField {
            objectName: "currency"
            labelKey: "currency"
            items: fields.withPicks ? CashLists.currencyChoices() : []
            itemText: item => item.text
            initialValue: CashLists.currencyText(fields.accountForm.currencyId)
            validator: fields.withPicks ? Rules.requiredText() : undefined
            onChosen: item => fields.accountForm.currencyId = item.id
        }
        DropdownField {
            objectName: "bank_account_type"
            labelKey: "bank_account_type"
            items: BankLists.accountTypeChoices()
            itemText: item => item.text
            initialValue: fields.textOf(items, fields.accountForm.type)
            validator: fields.withPicks ? Rules.requiredText() : undefined
            onChosen: item => fields.accountForm.type = item.id
        }
    }
}
