import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The receipt's header: its date, its warehouse (and for a transfer its target warehouse) and
// a description. It writes into the view model's header as the user enters it, and its fields
// show the header's texts as they change (a pick, the warehouses coming in).
Column {
    id: step
    objectName: "StockReceiptHeaderStep"
    spacing: AppTheme.spaceM


    function openDatePicker() {
        const now = new Date()
        Modals.openSheet(datePicker, {
            earliest: new Date(now.getFullYear() - 2, 0, 1),
            latest: now,
            initial: StockReceipts.transactionDateValue(),
            onPicked: date => {
                StockReceipts.pickTransactionDate(date)
                step.openTimePicker(date)
            }
        })
    }
    // The times of the picked day in steps of five minutes, up to now on today.
    function openTimePicker(day) {
        const now = new Date()
        const today = day.getFullYear() === now.getFullYear() && day.getMonth() === now.getMonth()
                      && day.getDate() === now.getDate()
        const chosen = StockReceipts.transactionDateValue()
        const times = []
        let initial = 0
        for (let minutes = 0; minutes < 24 * 60; minutes += 5) {
            const h = Math.floor(minutes / 60)
            const m = minutes % 60
            if (today && (h > now.getHours() || (h === now.getHours() && m > now.getMinutes())))
                break
            if (h < chosen.getHours() || (h === chosen.getHours() && m <= chosen.getMinutes()))
                initial = times.length
            times.push({ hours: h, minutes: m,
                         text: String(h).padStart(2, "0") + ":" + String(m).padStart(2, "0") })
        }
        Pickers.showSearchableListPicker(times, Pickers.mapToStrings(times, t => t.text), index => {
            const t = times[index]
            StockReceipts.pickTransactionDateTime(new Date(day.getFullYear(), day.getMonth(),
                                                           day.getDate(), t.hours, t.minutes))
        }, t => t.text, { titleKey: "transaction_date", initialIndex: initial, openAtInitial: true })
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
        initialValue: StockReceipts.transactionDateText
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onTapped: step.openDatePicker()
    }
    FieldRow {
        DropdownField {
            labelKey: "receipt_warehouse"
            items: StockReceipts.warehouses
            itemText: w => w.name
            initialValue: StockReceipts.warehouseName
            pickerEnabled: !StockReceipts.isUpdateMode
            enabled: !StockReceipts.isUpdateMode
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => StockReceipts.chooseWarehouse(item.id)
        }
        DropdownField {
            visible: StockReceipts.isTransfer
            labelKey: "receipt_target_warehouse"
            items: StockReceipts.warehouses
            itemText: w => w.name
            initialValue: StockReceipts.targetWarehouseName
            validator: StockReceipts.isTransfer ? Rules.requiredText() : undefined
            validatesWhileTyping: true
            onChosen: item => StockReceipts.chooseTargetWarehouse(item.id)
        }
    }
    AppTextField {
        width: parent.width
        kind: "multiline"
        labelKey: "description"
        initialValue: StockReceipts.description
        onChanged: value => StockReceipts.description = value || ""
    }
}
