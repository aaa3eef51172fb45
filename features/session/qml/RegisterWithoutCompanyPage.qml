import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// A user without a company; the consents are asked under the password step.
Rectangle {
    id: page
    objectName: "RegisterWithoutCompanyPage"
    color: AppTheme.surface

    FormHelper { id: profileForm; name: "profile"; checksOnceValidated: true }
    FormHelper { id: passwordForm; name: "password"; checksOnceValidated: true }

    Component.onDestruction: Register.clearPasswords()

    Component {
        id: consentStep
        KvkkConsentStep {}
    }

    MultiStepForm {
        id: steps
        anchors.fill: parent
        footerBuilder: index => index === 1 ? consentStep : null
        onComplete: () => Register.completeRegisterUserWithoutCompany()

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
