import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices
import Brantel.Finance

// A turnover receipt added to the account of the list, or a draft edited: debit or credit, the
// date, the description and the amount; an act's receipt may be in another currency.
QuickFormSheet {
    id: sheet
    objectName: "TurnoverReceiptFormSheet"
    formName: "turnover_receipt_form"
    applyKey: "add"
    onApply: () => TurnoverReceipts.submit(sheet)
    readonly property var vm: TurnoverReceipts

    DateTimePicker { id: datePicker }

    DropdownField {
        objectName: "turnover_type"
        width: parent.width
        labelKey: "turnover_type"
        items: sheet.vm.transactionTypeChoices()
        itemText: item => item.text
        initialValue: sheet.vm.typeText
        validator: Rules.requiredText()
        onChosen: item => sheet.vm.form.transactionType = item.id
    }
    AppTextField {
        objectName: "turnover_receipt_date"
        width: parent.width
        labelKey: "turnover_receipt_date"
        readOnly: true
        initialValue: sheet.vm.dateText
        // The picker starts at the current moment, also for a draft being edited.
        onTapped: datePicker.open(new Date(), moment => sheet.vm.transactionDate = moment)
    }
    AppTextField {
        objectName: "description"
        width: parent.width
        labelKey: "description"
        kind: "multiline"
        initialValue: sheet.vm.form.description
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onChanged: value => sheet.vm.form.description = value || ""
    }
    Row {
        id: amountRow
        width: parent.width
        spacing: AppTheme.spaceS
        readonly property real share: (width - spacing) / 5
        DropdownField {
            objectName: "currency_exchange_type"
            visible: sheet.vm.currencyChoosable
            width: visible ? 2 * amountRow.share : 0
            labelKey: "currency_exchange_type"
            items: sheet.vm.currencyChoosable ? sheet.vm.formCurrencyChoices() : []
            itemText: item => item.text
            initialValue: sheet.vm.currencyText
            validator: sheet.vm.currencyChoosable ? Rules.requiredText() : undefined
            onChosen: item => sheet.vm.form.currencyId = item.id
        }
        AppTextField {
            objectName: "amount"
            width: sheet.vm.currencyChoosable ? 3 * amountRow.share : amountRow.width
            labelKey: "amount"
            // The code of the amount's currency follows the label (a suffix of changing width
            // would resize the field while the sheet is laid out).
            labelText: sheet.vm.currencyCode ? qsTr("amount") + " (" + Format.currencySign(sheet.vm.currencyCode)
                                                  + ")" : ""
            kind: "money"
            initialValue: sheet.vm.amountText
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChanged: value => sheet.vm.amountText = value || ""
        }
    }
}
