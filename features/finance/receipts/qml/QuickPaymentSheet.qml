import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices
import Brantel.Finance

// The payment of one invoice recorded at once: through which account, when, how much, at which
// rate when the account's currency is not the invoice's, and a note. Apply shows the conversion
// preview, whose apply sends the receipt.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "QuickPaymentSheet"
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)
    cancelAction: () => sheet.route.close()

    property string titleKey: "invoice_get_money"
    readonly property var vm: QuickPayment

    FormHelper { id: paymentForm; name: "quick_payment"; checksWhileEditing: true }
    // An account a "+" of this sheet made is the sheet's account; one made for another form is
    // not.
    Connections {
        target: QuickBankSheets
        function onAccountMade(opener, accountId) {
            if (opener === sheet)
                sheet.vm.selectBankAccount(accountId)
        }
    }
    Connections {
        target: QuickCash
        function onAccountMade(opener, accountId) {
            if (opener === sheet)
                sheet.vm.selectCashAccount(accountId)
        }
    }
    DateTimePicker { id: datePicker }
    Component {
        id: rateButton
        AppIconButton {
            objectName: "select_currency_exchange_rate"
            Accessible.name: qsTr("select_currency_exchange_rate")
            glyph: Icons.glyph("swap_horiz")
            onClicked: sheet.vm.openRateSheet()
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            width: sheet.width - 2 * x
            topPadding: AppTheme.spaceL
            bottomPadding: AppTheme.spaceL
            spacing: AppTheme.spaceM

            TranslatedText {
                objectName: "quickPaymentTitle"
                width: parent.width
                key: sheet.titleKey
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Loader {
                objectName: "quickPaymentInvoice"
                active: !!sheet.vm.invoiceRow.id
                width: parent.width
                // The card and its corner icon show the payments recorded for the invoice.
                sourceComponent: Item {
                    width: column.width
                    implicitHeight: invoiceCard.implicitHeight
                    InvoiceListItem {
                        id: invoiceCard
                        width: parent.width
                        row: sheet.vm.invoiceRow
                        headerMode: true
                        wideRightInset: true
                        // The number ends before the corner icon laid over the card.
                        rightInset: info.visible ? info.anchors.rightMargin + info.width + AppTheme.spaceXs
                                                 : AppTheme.spaceXl
                        onTap: sheet.vm.hasPaymentInfo ? () => sheet.vm.showPaymentInfo() : null
                    }
                    AppIconButton {
                        id: info
                        objectName: "quickPaymentInfo"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.rightMargin: AppTheme.spaceL
                        visible: sheet.vm.hasPaymentInfo
                        Accessible.name: qsTr("invoice_payment_info")
                        glyph: Icons.glyph("info")
                        onClicked: sheet.vm.showPaymentInfo()
                    }
                }
            }
            AppForm {
                helper: paymentForm
                width: parent.width
                mainAction: () => sheet.vm.apply()
                FieldRow {
                    width: parent.width
                    DropdownField {
                        objectName: "bank_account_types"
                        labelKey: "bank_account_types"
                        items: sheet.vm.accountTypeChoices()
                        itemText: item => item.text
                        initialValue: sheet.vm.accountTypeText
                        validator: Rules.requiredText()
                        onChosen: item => sheet.vm.form.accountType = item.id
                    }
                    DropdownField {
                        objectName: "bank_account"
                        visible: sheet.vm.isBank
                        labelKey: "bank_account"
                        items: sheet.vm.isBank ? sheet.vm.bankAccountChoices() : []
                        itemText: item => item.text
                        initialValue: sheet.vm.bankAccountText
                        validator: sheet.vm.isBank ? Rules.requiredText() : undefined
                        onChosen: item => sheet.vm.selectBankAccount(item.id)
                        onAdd: () => QuickBankSheets.openQuickBankAccountSheetFor(sheet)
                    }
                    DropdownField {
                        objectName: "cash_account"
                        visible: !sheet.vm.isBank
                        labelKey: "cash_account"
                        items: sheet.vm.isBank ? [] : sheet.vm.cashAccountChoices()
                        itemText: item => item.text
                        initialValue: sheet.vm.cashAccountText
                        validator: sheet.vm.isBank ? undefined : Rules.requiredText()
                        onChosen: item => sheet.vm.selectCashAccount(item.id)
                        onAdd: () => QuickCash.openQuickCashSheetFor(sheet)
                    }
                }
                AppTextField {
                    objectName: "transaction_date"
                    width: parent.width
                    labelKey: "transaction_date"
                    readOnly: true
                    initialValue: Qt.formatDateTime(sheet.vm.transactionDate, "dd/MM/yyyy HH:mm")
                    onTapped: datePicker.open(sheet.vm.transactionDate,
                                              moment => sheet.vm.transactionDate = moment)
                }
                AppTextField {
                    objectName: "amount"
                    width: parent.width
                    labelKey: "amount"
                    kind: "money"
                    initialValue: sheet.vm.amountText
                    validator: Rules.requiredText()
                    onChanged: value => sheet.vm.amountText = value || ""
                }
                Item {
                    width: parent.width
                    height: remainingText.implicitHeight
                    Text {
                        id: remainingText
                        objectName: "quickPaymentRemaining"
                        anchors.right: parent.right
                        text: sheet.vm.proposedAmountText
                        color: AppTheme.primary
                        font.weight: Font.DemiBold
                        TapArea {
                            anchors.fill: parent
                            onTapped: sheet.vm.useProposedAmount()
                        }
                    }
                }
                Row {
                    id: rateRow
                    visible: sheet.vm.showsRate
                    width: parent.width
                    spacing: AppTheme.spaceS
                    readonly property real share: (width - spacing) / 5
                    Loader {
                        // Made anew each time it comes into view, from the draft's rate.
                        active: sheet.vm.showsRate
                        width: 2 * rateRow.share
                        sourceComponent: AppTextField {
                            objectName: "currency_exchange"
                            width: 2 * rateRow.share
                            labelKey: "currency_exchange"
                            kind: "amount"
                            initialValue: sheet.vm.rateFieldText
                            // Missing or not above 0: marked on the field, not only told.
                            validator: value => sheet.vm.rateFieldError(value)
                            onChanged: value => sheet.vm.rateFieldText = value || ""
                            suffix: sheet.vm.showsRateSheet ? rateButton : null
                        }
                    }
                    AppTextField {
                        objectName: sheet.vm.totalFieldKey
                        width: 3 * rateRow.share
                        labelKey: sheet.vm.totalFieldKey
                        labelText: qsTr(sheet.vm.totalFieldKey) + " ("
                                   + sheet.vm.invoiceCurrencyCode + ")"
                        kind: "money"
                        readOnly: true
                        initialValue: sheet.vm.totalText
                    }
                }
                AppTextField {
                    objectName: "description"
                    width: parent.width
                    labelKey: "description"
                    kind: "multiline"
                    initialValue: sheet.vm.form.description
                    onChanged: value => sheet.vm.form.description = value || ""
                }
            }
            FieldRow {
                width: parent.width
                AppButton {
                    objectName: "quickPaymentCancel"
                    key: "cancel"
                    variant: AppButton.Outlined
                    onClicked: sheet.route.close()
                }
                AppButton {
                    id: mainButton
                    objectName: "quickPaymentApply"
                    key: "apply"
                    onClicked: {
                        // The fields say what is missing; the view model refuses the same.
                        paymentForm.validate()
                        sheet.vm.apply()
                    }
                }
            }
        }
    }
}
