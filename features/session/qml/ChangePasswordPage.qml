import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The signed-in user's new password; a field shows its message whenever its value is invalid,
// also before it is touched.
Rectangle {
    id: page
    objectName: "ChangePasswordPage"
    color: AppTheme.surface

    FormHelper { id: changeForm; name: "change_password_form"; checksAlways: true }

    // Submitted passwords are forgotten; the boxes follow the form.
    Component.onDestruction: Profile.clearPasswords()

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
                    initialValue: Profile.passwordChange.currentPassword
                    validator: Rules.password()
                    onChanged: value => Profile.passwordChange.currentPassword = value ?? ""
                }
                AppTextField {
                    width: parent.width
                    labelKey: "new_password"
                    kind: "password"
                    initialValue: Profile.passwordChange.newPassword
                    validator: Rules.password()
                    onChanged: value => Profile.passwordChange.newPassword = value ?? ""
                }
                AppTextField {
                    width: parent.width
                    labelKey: "new_password_confirm"
                    kind: "password"
                    initialValue: Profile.passwordChange.newPasswordConfirm
                    validator: AccountRules.passwordConfirm(() => Profile.passwordChange.newPassword)
                    onChanged: value => Profile.passwordChange.newPasswordConfirm = value ?? ""
                }
            }
        }
    }
}
