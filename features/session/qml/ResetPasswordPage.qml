import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// Forgotten password: a code is mailed to the address, then the code and a new password set
// the password. A field shows its message whenever its value is invalid, also before it is
// touched.
Rectangle {
    id: page
    objectName: "ResetPasswordPage"
    color: AppTheme.surface

    FormHelper { id: emailForm; name: "email"; checksAlways: true }
    FormHelper { id: passwordForm; name: "password"; checksAlways: true }

    // Submitted passwords are forgotten; the boxes follow the form.
    Component.onDestruction: Profile.clearPasswords()

    MultiStepForm {
        id: steps
        anchors.fill: parent
        nextDisabledOnFirstStep: Profile.cannotRetryRequest
        onComplete: () => Profile.submitPasswordReset()

        // The code is asked for before the form moves on; it moves only once it was sent.
        FormStep {
            form: emailForm
            index: 0
            leaveAction: 1
            onLeave: () => new Promise(resolve => Profile.askPasswordResetToken(resolve))
            content: Component {
                Flickable {
                    contentHeight: emailColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: emailColumn
                        helper: emailForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        TranslatedText {
                            objectName: "forgotPasswordDescription"
                            width: parent.width
                            key: "forgot_password_description"
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "email"
                            kind: "email"
                            validator: Rules.emailField()
                            onChanged: value => Profile.email = value
                        }
                        Text {
                            objectName: "retryCountdown"
                            width: parent.width
                            visible: Profile.cannotRetryRequest
                            text: qsTr("forgot_password_retry").replace(
                                      "@TIME", String(Profile.expireInSeconds === undefined
                                                      || Profile.expireInSeconds === null
                                                      ? "" : Profile.expireInSeconds))
                            color: AppTheme.badge
                            wrapMode: Text.Wrap
                            font.pixelSize: AppTheme.fontBody
                        }
                    }
                }
            }
        }
        FormStep {
            form: passwordForm
            index: 1
            content: Component {
                Flickable {
                    contentHeight: passwordColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: passwordColumn
                        helper: passwordForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        TranslatedText {
                            width: parent.width
                            key: "forgot_password_confirmation_description"
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "token"
                            initialValue: Profile.passwordReset.token
                            validator: Rules.requiredText()
                            suffix: Component {
                                AppIconButton {
                                    objectName: "resendCodeButton"
                                    glyph: Icons.glyph("refresh")
                                    onClicked: Profile.askPasswordResetToken()
                                }
                            }
                            onChanged: value => Profile.passwordReset.token = value ?? ""
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "new_password"
                            kind: "password"
                            initialValue: Profile.passwordReset.password
                            validator: Rules.password()
                            onChanged: value => Profile.passwordReset.password = value ?? ""
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "new_password_confirm"
                            kind: "password"
                            validator: AccountRules.passwordConfirm(
                                           () => Profile.passwordReset.password)
                            initialValue: Profile.passwordReset.passwordConfirm
                            onChanged: value => Profile.passwordReset.passwordConfirm = value ?? ""
                        }
                    }
                }
            }
        }
    }
}
