import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The invoice's head: issue date, warehouse, currency and rate, scenario, type, number
// template, e-archive sending type, SGK type, the payee of a public-sector invoice and the note;
// below them the sections the scenario and type call for.
Column {
    id: step
    objectName: "InvoiceHeaderStep"
    property FormHelper form
    spacing: AppTheme.spaceM

    readonly property var header: OutgoingInvoiceForm.header

    readonly property string dateFormat: "dd/MM/yyyy HH:mm"

    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }
    // A day, then a time of that day, from now back to the earliest the template allows.
    function openIssueDatePicker() {
        issueDatePicker.pick("invoice_issue_date", step.header.earliestIssueDate(), new Date(),
                             new Date(), moment => step.header.pickIssueDate(moment))
    }

    DateTimePicker { id: issueDatePicker }
    Component {
        id: rateSheet
        CurrencyRateSheet {}
    }
    Component {
        id: noteSheet
        QuickInvoiceNoteSheet {}
    }

    TranslatedText {
        width: parent.width
        key: "invoice_form_title"
        font.pixelSize: AppTheme.fontLead
        font.weight: Font.DemiBold
    }
    Rectangle {
        objectName: "invoiceHeaderBadge"
        visible: step.header.showsBadge
        width: parent.width
        height: badgeText.implicitHeight + 2 * AppTheme.spaceS
        radius: AppTheme.radiusS
        color: step.header.badgeKind === "invoice" ? AppTheme.primary
             : step.header.badgeKind === "archive" ? AppTheme.accent : AppTheme.amber
        Text {
            id: badgeText
            anchors.centerIn: parent
            width: parent.width - 2 * AppTheme.spaceS
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: step.header.badgeText
            color: AppTheme.inkOnPrimary
            font.pixelSize: AppTheme.fontCaption
            font.weight: Font.DemiBold
        }
    }
    Row {
        objectName: "minIssueDateNotice"
        visible: step.header.showsMinDate
        width: parent.width
        spacing: AppTheme.spaceS
        Text {
            text: Icons.text("info")
            font.family: Icons.family
            font.pixelSize: AppTheme.fontLead
            color: AppTheme.secondaryText
        }
        Text {
            width: parent.width - AppTheme.fontLead - parent.spacing
            wrapMode: Text.WordWrap
            text: step.header.minDateText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    FieldRow {
        AppTextField {
            labelKey: "invoice_issue_date"
            readOnly: true
            initialValue: step.header.issueDateText
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onTapped: step.openIssueDatePicker()
        }
        DropdownField {
            labelKey: "product_and_services_warehouse"
            items: step.indexed(step.header.warehouseTexts)
            itemText: item => item.text
            initialValue: step.header.warehouseText
            onChosen: item => step.header.pickWarehouse(item.i)
        }
    }
    FieldRow {
        DropdownField {
            labelKey: "invoice_currency"
            items: step.indexed(step.header.currencyTexts)
            itemText: item => item.text
            initialValue: step.header.currencyText
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => step.header.pickCurrency(item.i)
        }
        AppTextField {
            visible: step.header.showsCurrencyRate
            labelKey: "invoice_currex"
            kind: "amount"
            initialValue: step.header.rateText
            validator: step.header.showsCurrencyRate ? step.header.currencyRateRule() : undefined
            validatesWhileTyping: true
            onChanged: value => step.header.typeCurrencyRate(value || "")
            suffix: Component {
                AppIconButton {
                    objectName: "select_currency_exchange_rate"
                    Accessible.name: qsTr("select_currency_exchange_rate")
                    glyph: Icons.glyph("swap_horiz")
                    onClicked: Modals.openSheet(rateSheet, {
                        rates: step.header.currencyRates(),
                        currencyId: step.header.currencyId,
                        onSelect: rate => {
                            Modals.closeTop()
                            step.header.pickCurrencyRate(rate.forexSelling)
                        }
                    })
                }
            }
        }
    }
    FieldRow {
        DropdownField {
            labelKey: "invoice_scenarios"
            items: step.indexed(step.header.scenarioTexts)
            itemText: item => item.text
            initialValue: step.header.scenarioText
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => step.header.pickScenario(item.i)
        }
        DropdownField {
            labelKey: "invoice_type"
            items: step.indexed(step.header.typeTexts)
            itemText: item => item.text
            initialValue: step.header.typeText
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => step.header.pickInvoiceType(item.i)
        }
    }
    FieldRow {
        DropdownField {
            labelKey: "invoice_doc_no_template"
            items: step.indexed(step.header.templateTexts)
            itemText: item => item.text
            initialValue: step.header.docNoTemplateText
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => step.header.pickDocNoTemplate(item.i)
        }
        DropdownField {
            visible: step.header.showsEArchive
            labelKey: "invoice_earchive_sending_type"
            items: step.indexed(step.header.eArchiveSendingTypeTexts())
            itemText: item => item.text
            initialValue: step.header.eArchiveSendingTypeText
            validator: step.header.showsEArchive ? Rules.requiredText() : undefined
            validatesWhileTyping: true
            onChosen: item => step.header.pickEArchiveSendingType(item.i)
        }
        DropdownField {
            visible: step.header.showsSgk
            labelKey: "invoice_sgk_doc_type"
            items: step.indexed(step.header.sgkDocTypeTexts())
            itemText: item => item.text
            initialValue: step.header.sgkDocTypeText
            validator: step.header.showsSgk ? Rules.requiredText() : undefined
            validatesWhileTyping: true
            onChosen: item => step.header.pickSgkDocType(item.i)
        }
    }
    FieldRow {
        visible: step.header.showsPayee
        AppTextField {
            labelKey: "payee_vkntckn"
            kind: "taxNumber"
            initialValue: step.header.form.payeeVknTckn
            validator: step.header.showsPayee ? Rules.taxNumber() : undefined
            validatesWhileTyping: true
            onChanged: value => step.header.form.payeeVknTckn = value
        }
        AppTextField {
            id: payeeIban
            labelKey: "payee_iban"
            kind: "iban"
            initialValue: step.header.form.payeeIban
            // At most 34 characters, and at least 20 unless it stays empty.
            validator: payeeIban.text.length > 0
                       ? Rules.compose([Rules.minLength(20), Rules.maxLength(34)])
                       : Rules.maxLength(34)
            validatesWhileTyping: true
            onChanged: value => step.header.form.payeeIban = value
            suffix: Component {
                AppIconButton {
                    objectName: "select_payee_iban"
                    Accessible.name: qsTr("select_payee_iban")
                    glyph: Icons.glyph("account_balance")
                    onClicked: PayeeBankAccounts.open()
                }
            }
        }
    }
    AppTextField {
        width: parent.width
        kind: "multiline"
        labelKey: "invoice_note"
        initialValue: step.header.form.description
        onChanged: value => step.header.form.description = value
        suffix: Component {
            AppIconButton {
                objectName: "select_invoice_note"
                Accessible.name: qsTr("select_invoice_note")
                glyph: Icons.glyph("description")
                onClicked: Modals.openSheet(noteSheet, {
                    onSelect: note => step.header.pickInvoiceNote(note.note || ""),
                    picked: note => (step.header.form.description || "").includes(note)
                })
            }
        }
    }
    InvoiceDeliveryInformationSection { width: parent.width; dateFormat: step.dateFormat }
    SgkInvoiceInformationSection { width: parent.width; dateFormat: step.dateFormat }
    ChargeInvoiceInformationSection { width: parent.width; dateFormat: step.dateFormat }
    ReturnInvoiceInformationSection { width: parent.width; dateFormat: step.dateFormat }
    DespatchInformationSection { width: parent.width; dateFormat: step.dateFormat }
}
