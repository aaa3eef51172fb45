import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A new invoice note or a stored one: its text. Save adds or changes it; a refused save keeps
// what was typed.
Rectangle {
    id: page
    objectName: "InvoiceNoteFormPage"
    color: AppTheme.surface

    FormHelper { id: noteForm; name: "invoice_note" }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "invoice_note_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: noteForm
        onSave: InvoiceNotes.submit()

        Item {
            width: parent.width
            height: fields.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: fields
                helper: noteForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    width: parent.width
                    key: "invoice_note_form_title"
                    font.weight: Font.DemiBold
                }
                AppTextField {
                    objectName: "invoiceNoteText"
                    width: parent.width
                    kind: "multiline"
                    labelKey: "invoice_note_note"
                    initialValue: InvoiceNotes.form.note
                    validator: InvoiceNotes.form.rule("note")
                    validatesWhileTyping: true
                    onChanged: value => InvoiceNotes.form.note = value || ""
                }
            }
        }
    }
}
