import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The signed-in user's new password; the fields are checked on every change.
AccountFormPage {
    id: page
    objectName: "ChangePasswordPage"
    titleKey: "change_password_form_app_bar_title"
    helper: FormHelper { id: changeForm; name: "change_password_form" }
    onSave: () => Profile.submitPasswordChange()

    property bool leaving: false
    Component.onCompleted: Qt.callLater(() => changeForm.validate())
    Component.onDestruction: { leaving = true; Profile.clearPasswords() }

    // Submitted passwords are forgotten; the boxes follow.
    Connections {
        target: Profile
        enabled: !page.leaving
        function onBuildersReplaced() {
            for (const name of ["current_password", "new_password", "new_password_confirm"])
                changeForm.setFieldValue(name, null)
        }
    }

    TranslatedText {
        width: parent.width
        key: "password_form_title"
        font.weight: Font.Bold
    }
    AppTextField {
        width: parent.width
        labelKey: "current_password"
        kind: "password"
        initialValue: Profile.passwordChangeField("currentPassword")
        validator: Rules.password()
        onChanged: value => {
            Profile.setPasswordChangeField("currentPassword", value)
            changeForm.validate()
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "new_password"
        kind: "password"
        initialValue: Profile.passwordChangeField("newPassword")
        validator: Rules.password()
        onChanged: value => {
            Profile.setPasswordChangeField("newPassword", value)
            changeForm.validate()
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "new_password_confirm"
        kind: "password"
        initialValue: Profile.passwordChangeField("newPasswordConfirm")
        validator: AccountRules.passwordConfirm(() => Profile.passwordChangeField("newPassword"))
        onChanged: value => {
            Profile.setPasswordChangeField("newPasswordConfirm", value)
            changeForm.validate()
        }
    }
}
