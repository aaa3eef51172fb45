import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// A user who joins a company with an invitation code; no consents are asked here.
Rectangle {
    id: page
    objectName: "RegisterWithCodePage"
    color: AppTheme.surface

    FormHelper { id: profileForm; name: "profile"; checksOnceValidated: true }
    FormHelper { id: passwordForm; name: "password"; checksOnceValidated: true }

    Component.onDestruction: Register.clearPasswords()

    MultiStepForm {
        id: steps
        anchors.fill: parent
        checkedSteps: [0]
        onComplete: () => Register.completeRegisterUserWithCode()

        FormStep {
            form: profileForm
            index: 0
            content: Component {
                Flickable {
                    contentHeight: profileColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: profileColumn
                        helper: profileForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        TranslatedText { width: parent.width; key: "profile_form_title"; font.weight: Font.Bold }
                        AppTextField {
                            width: parent.width
                            labelKey: "code"
                            initialValue: Register.user.invitationCode
                            validator: Rules.requiredText()
                            onChanged: value => Register.user.invitationCode = value ?? ""
                        }
                        RegisterUserFields { width: parent.width }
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
                        TranslatedText { width: parent.width; key: "password_form_title"; font.weight: Font.Bold }
                        RegisterPasswordFields { width: parent.width }
                    }
                }
            }
        }
    }
}
