import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The sign-in form: the last page of the onboarding pager.
Item {
    id: login
    objectName: "LoginPage"

    property bool tried: false

    Component {
        id: signUpOptions
        SignUpOptionsSheet {}
    }

    Image {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: 0.5
        source: "qrc:/brantel/assets/images/x.png"
    }

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 48

        ColumnLayout {
            id: form
            x: 24
            y: 24
            width: parent.width - 48
            spacing: AppTheme.fixed.spaceM

            Text {
                textFormat: Text.StyledText
                text: "Brantel<b><font color=\"" + AppTheme.accent + "\">One</font></b>"
                font.pixelSize: AppTheme.fontDisplay
                color: AppTheme.ink
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("one_login_subtitle")
                font.pixelSize: AppTheme.fontLead
                color: AppTheme.muted
                wrapMode: Text.Wrap
            }
            Text {
                Layout.topMargin: AppTheme.fixed.spaceL
                text: qsTr("please_login")
                font.bold: true
                font.pixelSize: AppTheme.fontHeading
                color: AppTheme.ink
            }
            TextField {
                id: email
                objectName: "emailField"
                Layout.fillWidth: true
                placeholderText: qsTr("email")
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            Text {
                objectName: "emailError"
                visible: login.tried && email.text.length === 0
                text: qsTr("required_field")
                color: AppTheme.error
                font.pixelSize: AppTheme.fontCaption
            }
            RowLayout {
                Layout.fillWidth: true
                TextField {
                    id: password
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("password")
                    echoMode: Auth.isPasswordVisible ? TextInput.Normal : TextInput.Password
                }
                ToolButton {
                    objectName: "showHideButton"
                    Accessible.name: qsTr("show_hide_icon")
                    text: Auth.isPasswordVisible ? "\u25C9" : "\u25CE"
                    onClicked: Auth.isPasswordVisible = !Auth.isPasswordVisible
                }
            }
            Text {
                objectName: "passwordError"
                visible: login.tried && password.text.length === 0
                text: qsTr("required_field")
                color: AppTheme.error
                font.pixelSize: AppTheme.fontCaption
            }
            Text {
                objectName: "forgotPasswordLink"
                Layout.alignment: Qt.AlignRight
                text: qsTr("forgot_password")
                font.underline: true
                font.pixelSize: AppTheme.fontBody
                color: AppTheme.ink
                TapHandler { onTapped: Profile.openResetPassword() }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: AppTheme.fixed.spaceS
                spacing: AppTheme.fixed.spaceM
                Button {
                    objectName: "signInButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("sign_in")
                    onClicked: {
                        login.tried = true
                        if (email.text.length > 0 && password.text.length > 0)
                            Auth.signIn(email.text, password.text)
                    }
                }
                Button {
                    objectName: "signUpToolsButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("sign_up_tools")
                    onClicked: Modals.openSheet(signUpOptions)
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("not_register_yet")
                font.pixelSize: AppTheme.fontBody
                color: AppTheme.muted
            }
        }
    }
}
