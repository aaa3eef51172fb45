import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The new user's password and its confirmation, hidden, written straight into the user record.
Flow {
    id: root
    property bool sideBySide: false
    signal edited()
    spacing: AppTheme.spaceM
    readonly property real fieldWidth: sideBySide ? (width - spacing) / 2 : width

    Connections {
        target: Register
        function onPasswordsSubmitted() {
            passwordField.field.setValueAsTyped(null)
            confirmField.field.setValueAsTyped(null)
        }
    }
    AppTextField {
        id: passwordField
        width: root.fieldWidth
        labelKey: "password"
        kind: "password"
        validator: Rules.password()
        onChanged: value => { Register.setUserField("password", value); root.edited() }
    }
    AppTextField {
        id: confirmField
        width: root.fieldWidth
        labelKey: "password_confirm"
        kind: "password"
        validator: AccountRules.passwordConfirm(() => Register.userField("password"))
        onChanged: value => { Register.setUserField("passwordConfirm", value); root.edited() }
    }
}
