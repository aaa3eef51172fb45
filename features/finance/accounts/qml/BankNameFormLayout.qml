import QtQuick
import Brantel.Shell
import Brantel.Kit

// The form of a bank or a branch: its name, required, checked from the start; save runs
// `onSave` once the form is valid.
Rectangle {
    id: layout
    property string appBarTitle
    property string formName
    property var nameForm
    property var onSave: null
    color: AppTheme.surface

    FormHelper { id: nameHelper; name: layout.formName; checksWhileEditing: true }

    AppTopBar {
        id: topBar
        width: parent.width
        title: layout.appBarTitle
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: nameHelper
        onSave: layout.onSave()

        Item {
            width: parent.width
            height: column.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: column
                helper: nameHelper
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    width: parent.width
                    key: "bank_form_title"
                    font.weight: Font.Bold
                }
                AppTextField {
                    objectName: "name"
                    width: parent.width
                    labelKey: "name"
                    initialValue: layout.nameForm.name
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChanged: value => layout.nameForm.name = value ?? ""
                    Component.onCompleted: field.validate()
                }
            }
        }
    }
}
