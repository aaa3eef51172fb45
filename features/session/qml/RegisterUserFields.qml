import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The new user's name, surname, e-mail and phone, bound both ways to the user form.
// Every change is also told by edited(field, value), for a page that copies it elsewhere.
Column {
    id: root
    property bool setsViewModelEmail: false
    signal edited(string field, var value)
    spacing: AppTheme.spaceM

    function copy(field, value) {
        root.edited(field, value)
    }

    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "name"
            initialValue: Register.user.firstName
            validator: Rules.required()
            onChanged: value => { Register.user.firstName = value ?? ""; root.copy("name", value) }
        }
        AppTextField {
            labelKey: "surname"
            initialValue: Register.user.lastName
            validator: Rules.required()
            onChanged: value => {
                Register.user.lastName = value ?? ""
                root.copy("surname", value)
            }
        }
    }
    AppTextField {
        width: root.width
        labelKey: "email"
        kind: "email"
        initialValue: Register.user.eMail
        validator: Rules.emailField()
        onChanged: value => {
            if (root.setsViewModelEmail)
                Register.email = value
            Register.user.eMail = value ?? ""
            root.copy("email", value)
        }
    }
    AppTextField {
        width: root.width
        labelKey: "cellphone"
        kind: "phone"
        initialValue: Register.user.cellPhone
        validator: AccountRules.phone()
        onChanged: value => {
            Register.user.cellPhone = value ?? ""
            root.copy("cellphone", value)
        }
    }
}
