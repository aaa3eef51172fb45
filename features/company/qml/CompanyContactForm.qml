import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The contact section of a form: the primary contact person's name, e-mail, web site and
// phones. It sits inside its caller's AppForm and binds every field both ways to the editor's
// contact form.
Column {
    id: section
    objectName: "companyContactForm"
    required property AddressContactEditor editor
    required property FormHelper form
    readonly property ContactForm contact: editor.contact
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
            initialValue: section.contact.firstName
            onChanged: value => section.contact.firstName = value ?? ""
        }
        AppTextField {
            labelKey: "last_name"
            initialValue: section.contact.lastName
            onChanged: value => section.contact.lastName = value ?? ""
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "email"
        kind: "email"
        initialValue: section.contact.email
        validator: Rules.email(qsTr("please_type_valid_email"))
        onChanged: value => { section.contact.email = value ?? ""; section.form.validate() }
    }
    AppTextField {
        width: parent.width
        labelKey: "website"
        initialValue: section.contact.website
        onChanged: value => section.contact.website = value ?? ""
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "cellphone"
            kind: "phone"
            initialValue: section.contact.mainCellPhone
            onChanged: value => section.contact.mainCellPhone = value ?? ""
        }
        AppTextField {
            labelKey: "phone"
            kind: "phone"
            initialValue: section.contact.mainPhone
            onChanged: value => section.contact.mainPhone = value ?? ""
        }
    }
}
