import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// One contact person of an act; only a malformed e-mail keeps it from being saved.
Rectangle {
    id: page
    objectName: "ActContactFormPage"
    color: AppTheme.surface

    FormHelper { id: contactForm; name: "act_contact" }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "contact_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: contactForm
        onSave: ActContacts.submit()
        Item {
            width: parent.width
            height: fields.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: fields
                helper: contactForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                ActContactForm {
                    width: parent.width
                    editor: ActContacts.editor
                    form: contactForm
                }
            }
        }
    }
}
