import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The new user's password and its confirmation, hidden, bound both ways to the user form; a
// sent registration forgets them and the boxes follow.
Flow {
    id: root
    property bool sideBySide: false
    signal edited()
    spacing: AppTheme.spaceM
    readonly property real fieldWidth: sideBySide ? (width - spacing) / 2 : width

    AppTextField {
        width: root.fieldWidth
        labelKey: "password"
        kind: "password"
        initialValue: Register.user.password
        validator: Rules.password()
        onChanged: value => { Register.user.password = value ?? ""; root.edited() }
    }
    AppTextField {
        width: root.fieldWidth
        labelKey: "password_confirm"
        kind: "password"
        initialValue: Register.user.passwordConfirm
        validator: AccountRules.passwordConfirm(() => Register.user.password)
        onChanged: value => { Register.user.passwordConfirm = value ?? ""; root.edited() }
    }
}
