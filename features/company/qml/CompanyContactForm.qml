import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The contact section of a form: the primary contact person's name, e-mail, web site and
// phones. It sits inside its caller's AppForm and writes every change into the editor's
// contact builder.
Column {
    id: section
    objectName: "companyContactForm"
    required property AddressContactEditor editor
    required property FormHelper form
    spacing: AppTheme.spaceM

    Component.onCompleted: editor.prepareContact()

    TranslatedText {
        width: parent.width
        key: "contact_form_title"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "first_name"
            initialValue: section.editor.contactField("firstName")
            onChanged: value => section.editor.setContactField("firstName", value)
        }
        AppTextField {
            labelKey: "last_name"
            initialValue: section.editor.contactField("lastName")
            onChanged: value => section.editor.setContactField("lastName", value)
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "email"
        kind: "email"
        initialValue: section.editor.contactField("email")
        validator: Rules.email(qsTr("please_type_valid_email"))
        onChanged: value => { section.editor.setContactField("email", value); section.form.validate() }
    }
    AppTextField {
        width: parent.width
        labelKey: "website"
        initialValue: section.editor.contactField("website")
        onChanged: value => section.editor.setContactField("website", value)
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "cellphone"
            kind: "phone"
            initialValue: section.editor.contactField("mainCellPhone")
            onChanged: value => section.editor.setContactField("mainCellPhone", value)
        }
        AppTextField {
            labelKey: "phone"
            kind: "phone"
            initialValue: section.editor.contactField("mainPhone")
            onChanged: value => section.editor.setContactField("mainPhone", value)
        }
    }
}
