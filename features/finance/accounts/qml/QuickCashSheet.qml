import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// A cash account made on the spot: its type and currency, the company's default currency first.
QuickFormSheet {
    id: sheet
    objectName: "QuickCashSheet"
    titleKey: "quick_cash_form_title"
    formName: "cash_account"
    onApply: () => QuickCash.submit()
    readonly property var cashForm: QuickCash.form

    DropdownField {
        objectName: "cash_account_type"
        width: parent.width
        labelKey: "cash_account_type"
        items: CashLists.typeChoices()
        itemText: item => item.text
        initialValue: CashLists.typeText(sheet.cashForm.type)
        validator: Rules.requiredText()
        onChosen: item => sheet.cashForm.type = item.id
    }
    DropdownField {
        objectName: "currency"
        width: parent.width
        labelKey: "currency"
        items: CashLists.currencyChoices()
        itemText: item => item.text
        initialValue: CashLists.currencyText(sheet.cashForm.currencyId)
        validator: Rules.requiredText()
        onChosen: item => sheet.cashForm.currencyId = item.id
    }
}
