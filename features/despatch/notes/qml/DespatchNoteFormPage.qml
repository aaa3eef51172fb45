import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// A despatch note added or changed; a refused save keeps the page with the text typed.
Rectangle {
    id: page
    objectName: "DespatchNoteFormPage"
    color: AppTheme.surface

    readonly property var note: DespatchNoteViewModel.form

    FormHelper {
        id: noteForm
        name: "despatch_note"
        checksWhileEditing: true
    }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "despatch_note_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: noteForm
        onSave: DespatchNoteViewModel.submitForm()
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
                    key: "despatch_note_form_title"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                AppTextField {
                    width: parent.width
                    kind: "multiline"
                    labelKey: "despatch_note_note"
                    initialValue: page.note.note
                    validator: Rules.requiredText()
                    onChanged: value => page.note.note = value || ""
                }
            }
        }
    }
}
