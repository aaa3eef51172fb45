import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// Sends the e-mail confirmation mail again to the typed address.
AccountFormPage {
    id: page
    objectName: "ResendMailFormPage"
    titleKey: "resend_confirmation"
    helper: FormHelper { id: resendForm; name: "resend_confirmation" }
    onSave: () => Profile.submitEmailConfirmation()

    Component.onCompleted: Qt.callLater(() => resendForm.validate())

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
        onChanged: value => { Profile.email = value; resendForm.validate() }
    }
}
