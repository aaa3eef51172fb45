import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// Sends the e-mail confirmation mail again to the typed address.
Rectangle {
    id: page
    objectName: "ResendMailFormPage"
    color: AppTheme.surface

    // The address shows its message whenever it is invalid, also before it is touched.
    FormHelper { id: resendForm; name: "resend_confirmation"; checksAlways: true }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "resend_confirmation"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: resendForm
        onSave: {
            resendForm.save()
            Profile.submitEmailConfirmation()
        }

        Item {
            width: parent.width
            height: resendFormColumn.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: resendFormColumn
                helper: resendForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    width: parent.width
                    key: "resend_email_form_title"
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
            }
        }
    }
}
