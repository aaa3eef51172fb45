import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The receipt's header: its date, its warehouse (and for a transfer its target warehouse) and
// a description. It writes into the view model's header as the user enters it.
Column {
    id: step
    objectName: "StockReceiptHeaderStep"
    property FormHelper form
    spacing: AppTheme.spaceM

    readonly property var texts: StockReceipts.headerTexts()

    function openDatePicker() {
        const now = new Date()
        Modals.openSheet(datePicker, {
            earliest: new Date(now.getFullYear() - 2, 0, 1),
            latest: now,
            initial: StockReceipts.transactionDateValue(),
            onPicked: date => {
                StockReceipts.pickTransactionDate(date)
                step.form.setFieldValue("transaction_date", StockReceipts.transactionDateText)
            }
        })
    }

    Component {
        id: datePicker
        DatePickerSheet {}
    }
    TranslatedText {
        objectName: "receiptHeaderLabel"
        width: parent.width
        key: StockReceipts.headerLabelKey
        font.weight: Font.DemiBold
    }
    AppTextField {
        width: parent.width
        labelKey: "transaction_date"
        readOnly: true
        initialValue: step.texts.transactionDate
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onTapped: step.openDatePicker()
    }
    Row {
        width: parent.width
        spacing: AppTheme.spaceS
        DropdownField {
            width: StockReceipts.isTransfer ? (parent.width - parent.spacing) / 2 : parent.width
            labelKey: "receipt_warehouse"
            items: StockReceipts.warehouses
            itemText: w => w.name
            initialValue: step.texts.warehouse
            pickerEnabled: !StockReceipts.isUpdateMode
            enabled: !StockReceipts.isUpdateMode
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => {
                StockReceipts.chooseWarehouse(item.id)
                step.form.setFieldValue("receipt_warehouse", item.name)
            }
        }
        DropdownField {
            visible: StockReceipts.isTransfer
            width: (parent.width - parent.spacing) / 2
            labelKey: "receipt_target_warehouse"
            items: StockReceipts.warehouses
            itemText: w => w.name
            initialValue: step.texts.targetWarehouse
            validator: StockReceipts.isTransfer ? Rules.requiredText() : undefined
            validatesWhileTyping: true
            onChosen: item => {
                StockReceipts.chooseTargetWarehouse(item.id)
                step.form.setFieldValue("receipt_target_warehouse", item.name)
            }
        }
    }
    AppTextField {
        width: parent.width
        kind: "multiline"
        labelKey: "description"
        initialValue: step.texts.description
        onChanged: value => StockReceipts.description = value || ""
    }
}
