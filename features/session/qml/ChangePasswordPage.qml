import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The signed-in user's new password; a field shows its message once the user has edited it or
// tried to save.
Rectangle {
    id: page
    objectName: "ChangePasswordPage"
    color: AppTheme.surface

    FormHelper { id: changeForm; name: "change_password_form"; checksWhileEditing: true }

    property bool leaving: false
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

    AppTopBar {
        id: topBar
        width: parent.width
        title: "change_password_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: changeForm
        onSave: {
            changeForm.save()
            Profile.submitPasswordChange()
        }

        Item {
            width: parent.width
            height: changeFormColumn.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: changeFormColumn
                helper: changeForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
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
                    onChanged: value => Profile.setPasswordChangeField("currentPassword", value)
                }
                AppTextField {
                    width: parent.width
                    labelKey: "new_password"
                    kind: "password"
                    initialValue: Profile.passwordChangeField("newPassword")
                    validator: Rules.password()
                    onChanged: value => Profile.setPasswordChangeField("newPassword", value)
                }
                AppTextField {
                    width: parent.width
                    labelKey: "new_password_confirm"
                    kind: "password"
                    initialValue: Profile.passwordChangeField("newPasswordConfirm")
                    validator: AccountRules.passwordConfirm(() => Profile.passwordChangeField("newPassword"))
                    onChanged: value => Profile.setPasswordChangeField("newPasswordConfirm", value)
                }
            }
        }
    }
}
