import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A new invoice note or a stored one: its text. Save adds or changes it; a refused save keeps
// what was typed. The quick note form is this page over the quick notes' form.
Rectangle {
    id: page
    objectName: "InvoiceNoteFormPage"
    color: AppTheme.surface

    // The notes the form belongs to: their form and submit().
    property var notes: InvoiceNotes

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
        onSave: page.notes.submit()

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
                    initialValue: page.notes.form.note
                    validator: page.notes.form.rule("note")
                    validatesWhileTyping: true
                    onChanged: value => page.notes.form.note = value || ""
                }
            }
        }
    }
}
