import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The signed-in user's name, phone and e-mail; the settings sheet leads to the password
// change and to the deletion of the account.
Rectangle {
    id: page
    objectName: "ProfilePage"
    color: AppTheme.surface

    // A field shows its message whenever its value is invalid, also before it is touched.
    FormHelper { id: userForm; name: "user"; checksAlways: true }

    Component {
        id: settingsSheet
        OptionsSheet {
            titleKey: "profile_settings"
            tiles: [
                { labelKey: "change_password", glyph: Icons.glyph("edit"),
                  onPressed: () => Profile.openChangePassword() },
                { labelKey: "delete_user_account", glyph: Icons.glyph("logout"),
                  iconColor: AppTheme.alert, onPressed: () => Profile.confirmAccountDeletion() }
            ]
        }
    }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "profile_form_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: userForm
        bottomContent: Component {
            KvkkConsentLinks {
                width: parent ? parent.width : 0
            }
        }
        onSave: {
            userForm.save()
            Profile.saveUserDetails()
        }

        Item {
            width: parent.width
            height: userFormColumn.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: userFormColumn
                helper: userForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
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
                        glyph: Icons.glyph("more_vert")
                        onClicked: Modals.openSheet(settingsSheet)
                    }
                }
                AppTextField {
                    width: parent.width
                    labelKey: "first_name"
                    initialValue: Profile.userDetails.firstName
                    validator: Rules.requiredText()
                    onChanged: value => Profile.userDetails.firstName = value ?? ""
                }
                AppTextField {
                    width: parent.width
                    labelKey: "last_name"
                    initialValue: Profile.userDetails.lastName
                    validator: Rules.requiredText()
                    onChanged: value => Profile.userDetails.lastName = value ?? ""
                }
                AppTextField {
                    width: parent.width
                    labelKey: "cellphone"
                    kind: "phone"
                    initialValue: Profile.userDetails.cellPhone
                    validator: Rules.requiredText()
                    onChanged: value => Profile.userDetails.cellPhone = value ?? ""
                }
                AppTextField {
                    width: parent.width
                    labelKey: "email"
                    kind: "email"
                    initialValue: Profile.userDetails.email
                    validator: Rules.emailField()
                    onChanged: value => Profile.userDetails.email = value ?? ""
                }
            }
        }
    }
}
