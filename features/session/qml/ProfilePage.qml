import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The signed-in user's name, phone and e-mail; the settings sheet leads to the password
// change and to the deletion of the account.
AccountFormPage {
    id: page
    objectName: "ProfilePage"
    titleKey: "profile_form_title"
    helper: FormHelper { id: userForm; name: "user" }
    onSave: () => Profile.saveUserDetails()

    Component.onCompleted: Qt.callLater(() => userForm.validate())

    Component {
        id: settingsSheet
        OptionsSheet {
            titleKey: "profile_settings"
            tiles: [
                { labelKey: "change_password", glyph: 0xE3C9,
                  onPressed: () => Profile.openChangePassword() },
                { labelKey: "delete_user_account", glyph: 0xE9BA,
                  onPressed: () => Profile.confirmAccountDeletion() }
            ]
        }
    }

    Item {
        width: parent.width
        height: Math.max(sectionTitle.implicitHeight, moreButton.height)
        TranslatedText {
            id: sectionTitle
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - moreButton.width
            key: "profile_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppIconButton {
            id: moreButton
            objectName: "profileSettingsButton"
            anchors.right: parent.right
            glyph: 0xE5D4
            onClicked: Modals.openSheet(settingsSheet)
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "first_name"
        initialValue: Profile.userDetailsField("firstName")
        validator: Rules.requiredText()
        onChanged: value => { Profile.setUserDetailsField("firstName", value); userForm.validate() }
    }
    AppTextField {
        width: parent.width
        labelKey: "last_name"
        initialValue: Profile.userDetailsField("lastName")
        validator: Rules.requiredText()
        onChanged: value => { Profile.setUserDetailsField("lastName", value); userForm.validate() }
    }
    AppTextField {
        width: parent.width
        labelKey: "cellphone"
        kind: "phone"
        initialValue: Profile.userDetailsField("cellPhone")
        validator: Rules.requiredText()
        onChanged: value => { Profile.setUserDetailsField("cellPhone", value); userForm.validate() }
    }
    AppTextField {
        width: parent.width
        labelKey: "email"
        kind: "email"
        initialValue: Profile.userDetailsField("email")
        validator: Rules.emailField()
        onChanged: value => { Profile.setUserDetailsField("email", value); userForm.validate() }
    }
    KvkkConsentLinks {
        width: parent.width
    }
}
