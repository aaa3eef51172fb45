import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance
import Brantel.Acts
import Brantel.Invoices

// The form of one collection or payment: the act, the account type and account, the date, the
// currency of the amount with its rate to the account's currency, the amount and a note. Save
// shows the conversion preview, whose apply sends the draft.
Rectangle {
    id: layout
    // GetMoneyReceipts or PaymentReceipts.
    property var receipts
    readonly property string prefix: receipts.isPayment ? "payment" : "get_money"
    color: AppTheme.surface

    FormHelper { id: receiptForm; name: layout.prefix; checksWhileEditing: true }
    DateTimePicker { id: datePicker }
    Component {
        id: rateButton
        AppIconButton {
            objectName: "select_currency_exchange_rate"
            Accessible.name: qsTr("select_currency_exchange_rate")
            glyph: Icons.glyph("swap_horiz")
            onClicked: layout.receipts.openRateSheet()
        }
    }

    // An account a "+" of this form made is the form's account; one made for another form is
    // not.
    Connections {
        target: QuickBankSheets
        function onAccountMade(opener, accountId) {
            if (opener === layout)
                layout.receipts.chooseAccount(40, accountId)
        }
    }
    Connections {
        target: QuickCash
        function onAccountMade(opener, accountId) {
            if (opener === layout)
                layout.receipts.chooseAccount(10, accountId)
        }
    }

    Component.onCompleted: layout.receipts.formPageShown()
    Component.onDestruction: layout.receipts.formPageClosed()

    AppTopBar {
        id: topBar
        width: parent.width
        title: layout.prefix + "_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: receiptForm
        onSave: layout.receipts.save(layout)

        Item {
            width: parent.width
            height: formColumn.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: formColumn
                helper: receiptForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x

                Item {
                    width: parent.width
                    height: Math.max(formTitle.implicitHeight, clearButton.height)
                    TranslatedText {
                        id: formTitle
                        anchors.verticalCenter: parent.verticalCenter
                        key: layout.prefix + "_form_title"
                        font.weight: Font.Bold
                    }
                    AppIconButton {
                        id: clearButton
                        objectName: "receiptFormClear"
                        anchors.right: parent.right
                        Accessible.name: qsTr("clear")
                        glyph: Icons.glyph("close")
                        onClicked: layout.receipts.clearAct()
                    }
                }
                Column {
                    objectName: "receiptActSearch"
                    visible: !layout.receipts.hasAct
                    width: parent.width
                    spacing: AppTheme.spaceXs
                    SearchField {
                        id: actSearch
                        width: parent.width
                        hintKey: "receiver_search_title"
                        searchOnSubmit: true
                        onSearch: text => {
                            actSearch.text = ""
                            layout.receipts.searchAct(text)
                        }
                    }
                    TranslatedText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        key: layout.prefix + "_search"
                        color: AppTheme.inactive
                    }
                }
                Loader {
                    objectName: "receiptActCard"
                    active: layout.receipts.hasAct && !!layout.receipts.act.legalName
                    visible: active
                    width: parent.width
                    sourceComponent: ActListItem {
                        width: formColumn.width
                        row: layout.receipts.act
                        readOnly: true
                        border.width: 1
                        border.color: AppTheme.primary
                        radius: AppTheme.radiusM
                    }
                }
                FieldRow {
                    width: parent.width
                    DropdownField {
                        objectName: "bank_account_types"
                        labelKey: "bank_account_types"
                        items: layout.receipts.accountTypeChoices()
                        itemText: item => item.text
                        initialValue: layout.receipts.accountTypeText
                        validator: Rules.requiredText()
                        // A type alone keeps the account until one is chosen.
                        onChosen: item => layout.receipts.form.accountType = item.id
                    }
                    DropdownField {
                        objectName: "bank_account"
                        visible: layout.receipts.isBank
                        labelKey: "bank_account"
                        items: layout.receipts.isBank ? layout.receipts.bankAccountChoices() : []
                        itemText: item => item.text
                        initialValue: layout.receipts.bankAccountText
                        validator: layout.receipts.isBank ? Rules.requiredText() : undefined
                        onChosen: item => layout.receipts.chooseAccount(40, item.id)
                        onAdd: () => QuickBankSheets.openQuickBankAccountSheetFor(layout)
                    }
                    DropdownField {
                        objectName: "cash_account"
                        visible: !layout.receipts.isBank
                        labelKey: "cash_account"
                        items: layout.receipts.isBank ? [] : layout.receipts.cashAccountChoices()
                        itemText: item => item.text
                        initialValue: layout.receipts.cashAccountText
                        validator: layout.receipts.isBank ? undefined : Rules.requiredText()
                        onChosen: item => layout.receipts.chooseAccount(10, item.id)
                        onAdd: () => QuickCash.openQuickCashSheetFor(layout)
                    }
                }
                AppTextField {
                    id: dateBox
                    objectName: "transaction_date"
                    width: parent.width
                    labelKey: "transaction_date"
                    readOnly: true
                    initialValue: layout.receipts.dateText
                    onTapped: datePicker.open(layout.receipts.transactionDateValue(),
                                              moment => layout.receipts.pickTransactionDate(moment))
                }
                DropdownField {
                    objectName: "currency"
                    width: parent.width
                    labelKey: "currency"
                    items: layout.receipts.amountCurrencyChoices()
                    itemText: item => item.text
                    initialValue: layout.receipts.currencyText
                    validator: Rules.requiredText()
                    onChosen: item => layout.receipts.chooseAmountCurrency(item.id)
                }
                Row {
                    id: amountRow
                    width: parent.width
                    spacing: AppTheme.spaceS
                    readonly property real share: (width - spacing) / 5
                    Loader {
                        // Made anew each time it comes into view, from the draft's rate.
                        active: layout.receipts.showsRate
                        visible: active
                        width: active ? 2 * amountRow.share : 0
                        sourceComponent: AppTextField {
                            objectName: "currency_exchange"
                            width: 2 * amountRow.share
                            labelKey: "currency_exchange"
                            kind: "amount"
                            initialValue: layout.receipts.rateText
                            validator: Rules.requiredText()
                            onChanged: value => layout.receipts.rateText = value || ""
                            suffix: layout.receipts.showsRateSheet ? rateButton : null
                        }
                    }
                    AppTextField {
                        objectName: layout.prefix + "_amount"
                        width: layout.receipts.showsRate ? 3 * amountRow.share : amountRow.width
                        labelKey: layout.prefix + "_amount"
                        kind: "money"
                        initialValue: layout.receipts.amountText
                        validator: Rules.requiredText()
                        onChanged: value => layout.receipts.amountText = value || ""
                        suffix: Component {
                            // Wrapped: the symbol would re-measure itself against the field in
                            // a loop when the form opens with an amount.
                            Item {
                                implicitWidth: symbol.implicitWidth
                                implicitHeight: symbol.implicitHeight
                                Text {
                                    id: symbol
                                    text: layout.receipts.currencySymbol
                                    color: AppTheme.secondaryText
                                }
                            }
                        }
                    }
                }
                AppTextField {
                    objectName: "description"
                    width: parent.width
                    labelKey: "description"
                    kind: "multiline"
                    initialValue: layout.receipts.form.description
                    onChanged: value => layout.receipts.form.description = value || ""
                }
            }
        }
    }
}
