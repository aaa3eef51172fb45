import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The sign-in form: the last page of the onboarding pager. The fields are the kit's, checked
// by the form's required-text rule as the user types and again on sign-in.
Item {
    id: login
    objectName: "LoginPage"

    FormHelper { id: loginForm; name: "login" }

    // The eye is the store's and outlives the page, as the user left it.
    Connections {
        target: AuthStore
        function onTypedPasswordForgotten() { password.field.reset() }
    }

    function signIn() {
        if (loginForm.validate())
            AuthStore.signIn(email.text, password.text)
    }

    Image {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: 0.5
        source: "qrc:/brantel/assets/images/x.png"
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 2 * AppTheme.spaceXl
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: AppTheme.spaceXl
            y: AppTheme.spaceXl
            width: parent.width - 2 * AppTheme.spaceXl
            spacing: AppTheme.spaceM

            Text {
                textFormat: Text.StyledText
                text: "Brantel<b><font color=\"" + AppTheme.accent + "\">One</font></b>"
                font.pixelSize: AppTheme.fontDisplay
                color: AppTheme.ink
            }
            TranslatedText {
                width: parent.width
                key: "one_login_subtitle"
                font.pixelSize: AppTheme.fontLead
                color: AppTheme.muted
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }

            AppForm {
                id: form
                helper: loginForm
                // Enter in a field signs in as the button does.
                mainAction: () => signInButton.press()
                width: parent.width
                topPadding: AppTheme.spaceL

                TranslatedText {
                    key: "please_login"
                    font.bold: true
                    font.pixelSize: AppTheme.fontHeading
                    color: AppTheme.ink
                }
                AppTextField {
                    id: email
                    width: form.width
                    labelKey: "email"
                    kind: "email"
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                }
                AppTextField {
                    id: password
                    width: form.width
                    labelKey: "password"
                    kind: "password"
                    obscureText: !AuthStore.isPasswordVisible
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    suffix: Component {
                        AppIconButton {
                            objectName: "showHideButton"
                            Accessible.name: qsTr("show_hide_icon")
                            glyph: AuthStore.isPasswordVisible ? Icons.glyph("visibility") : Icons.glyph("visibility_off")
                            iconSize: AppTheme.iconM
                            unthrottled: true
                            onClicked: AuthStore.isPasswordVisible = !AuthStore.isPasswordVisible
                        }
                    }
                }
            }

            PressScaleButton {
                objectName: "forgotPasswordLink"
                anchors.right: parent.right
                onPressed: () => Profile.openResetPassword()
                TranslatedText {
                    key: "forgot_password"
                    font.underline: true
                    font.pixelSize: AppTheme.fontBody
                    color: AppTheme.ink
                }
            }

            FieldRow {
                topPadding: AppTheme.spaceS
                spacing: AppTheme.spaceM
                AppButton {
                    id: signInButton
                    objectName: "signInButton"
                    key: "sign_in"
                    // The one-second sign-in throttle is the store's.
                    throttle: "none"
                    onClicked: login.signIn()
                }
                AppButton {
                    objectName: "signUpToolsButton"
                    key: "sign_up_tools"
                    variant: AppButton.Brand
                    onClicked: Register.showSignUpOptions()
                }
            }
            TranslatedText {
                anchors.horizontalCenter: parent.horizontalCenter
                key: "not_register_yet"
                font.pixelSize: AppTheme.fontBody
                color: AppTheme.muted
            }
        }
    }
}
