import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The incoming invoice's head: issue date, type, the supplier's number, currency and rate, and
// the note with its ready-made notes.
Column {
    id: step
    objectName: "IncomingInvoiceHeaderStep"
    spacing: AppTheme.spaceM

    readonly property var header: IncomingInvoices.header
    readonly property var form: IncomingInvoices.invoiceForm

    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }
    // A day, then a time of that day: the issue date is a moment, an edited draft's own at first.
    function openIssueDatePicker() {
        issueDatePicker.open(IncomingInvoices.issueDateValue(),
                             moment => IncomingInvoices.pickIssueDate(moment))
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
    AppTextField {
        objectName: "incomingIssueDate"
        width: parent.width
        labelKey: "invoice_issue_date"
        readOnly: true
        initialValue: step.header.issueDate
        onTapped: step.openIssueDatePicker()
    }
    FieldRow {
        DropdownField {
            objectName: "incomingInvoiceType"
            labelKey: "invoice_type"
            items: IncomingInvoices.typeChoices
            itemText: item => item.text
            initialValue: step.header.type
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => IncomingInvoices.pickTypeId(item.id)
        }
        AppTextField {
            objectName: "incomingDocNo"
            labelKey: "invoice_doc_no"
            initialValue: step.form.docNo
            validator: step.form.rule("docNo")
            validatesWhileTyping: true
            onChanged: value => step.form.docNo = value
        }
    }
    FieldRow {
        DropdownField {
            objectName: "incomingCurrency"
            labelKey: "invoice_currency"
            items: step.indexed(IncomingInvoices.currencyTexts())
            itemText: item => item.text
            initialValue: step.header.currency
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChosen: item => IncomingInvoices.selectCurrency(item.i)
        }
        AppTextField {
            objectName: "incomingRate"
            visible: step.header.showsRate === true
            labelKey: "invoice_currex"
            kind: "amount"
            initialValue: step.header.rate
            validator: step.header.showsRate === true ? Rules.required(qsTr("required_field"))
                                                      : undefined
            validatesWhileTyping: true
            onChanged: value => IncomingInvoices.setRateText(value || "")
            suffix: Component {
                AppIconButton {
                    objectName: "select_currency_exchange_rate"
                    Accessible.name: qsTr("select_currency_exchange_rate")
                    glyph: Icons.glyph("swap_horiz")
                    onClicked: Modals.openSheet(rateSheet, {
                        rates: IncomingInvoices.currencyRates(),
                        currencyId: step.header.currencyId,
                        onSelect: rate => {
                            Modals.closeTop()
                            IncomingInvoices.pickCurrencyRate(rate.forexSelling)
                        }
                    })
                }
            }
        }
    }
    AppTextField {
        objectName: "incomingNote"
        width: parent.width
        kind: "multiline"
        minLines: 4
        maxLines: 8
        labelKey: "invoice_note"
        initialValue: step.form.description
        onChanged: value => step.form.description = value
        suffix: Component {
            AppIconButton {
                objectName: "pickInvoiceNote"
                Accessible.name: qsTr("invoice_note")
                glyph: Icons.glyph("description")
                onClicked: Modals.openSheet(noteSheet, {
                    onSelect: note => IncomingInvoices.appendPickedNote(note.note || ""),
                    picked: note => {
                        step.form.description
                        return IncomingInvoices.hasNote(note)
                    }
                })
            }
        }
    }
}
