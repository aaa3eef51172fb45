import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The tax office login: user name, password, the gateway's captcha and remember me. Every value
// lives in DivdAuth; a field follows a value the view model writes (the default account's, or
// the emptied form after a login call answered).
Column {
    id: root
    objectName: "DivdLoginForm"
    spacing: AppTheme.spaceM
    // In the sheet before an invoice page: the login closes it and opens the page.
    property bool openInvoicesAfterLogin: false

    FormHelper { id: divdForm; name: "divd_login" }
    DivdLoginFormState {
        id: loginState
        openInvoicesAfterLogin: root.openInvoicesAfterLogin
    }

    function submit() {
        if (divdForm.validate())
            loginState.submit()
    }
    // A field takes the view model's value when it differs from what the field shows; the
    // reset waits for the field's start value to follow the view model. A field the view model
    // empties (the spent captcha code) is reset too: it is no mistake of the user's, so it
    // shows no message until the next submit.
    function follow(input, value) {
        if (input.text !== value || value === "")
            followTimer.pending = followTimer.pending.concat([input])
        followTimer.restart()
    }
    Timer {
        id: followTimer
        property var pending: []
        interval: 0
        onTriggered: {
            const inputs = followTimer.pending
            followTimer.pending = []
            for (const input of inputs)
                input.field.reset()
        }
    }

    Connections {
        target: DivdAuth.accountForm
        function onUserNameChanged() { root.follow(userName, DivdAuth.accountForm.userName) }
        function onPasswordChanged() { root.follow(password, DivdAuth.accountForm.password) }
    }
    Connections {
        target: DivdAuth
        function onCaptchaAnswerChanged() { root.follow(captcha, DivdAuth.captchaAnswer) }
    }

    Image {
        objectName: "divdLogo"
        anchors.horizontalCenter: parent.horizontalCenter
        height: AppTheme.divdLogoHeight
        fillMode: Image.PreserveAspectFit
        source: "qrc:/brantel/assets/images/ivd_icon.png"
    }
    Row {
        width: parent.width
        spacing: AppTheme.spaceS
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Icons.text("info")
            font.family: Icons.family
            font.pixelSize: AppTheme.iconM
            color: AppTheme.accent
        }
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - AppTheme.iconM - parent.spacing
            key: "divd_enter_captcha"
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
    AppForm {
        id: form
        helper: divdForm
        mainAction: () => root.submit()
        width: parent.width

        AppTextField {
            id: userName
            objectName: "divdUserName"
            width: form.width
            labelKey: "divd_username"
            initialValue: DivdAuth.accountForm.userName
            validator: Rules.requiredText()
            validatesWhileTyping: true
            onChanged: value => DivdAuth.accountForm.userName = value
        }
        AppTextField {
            id: password
            objectName: "divdPassword"
            width: form.width
            labelKey: "divd_password"
            kind: "password"
            obscureText: !DivdAuth.isPasswordVisible
            initialValue: DivdAuth.accountForm.password
            validator: Rules.password()
            validatesWhileTyping: true
            onChanged: value => DivdAuth.accountForm.password = value
            suffix: Component {
                AppIconButton {
                    objectName: "divdShowHidePassword"
                    Accessible.name: qsTr("show_hide_icon")
                    // A stored password stays hidden until the field is emptied.
                    visible: DivdAuth.canRevealPassword
                    glyph: DivdAuth.isPasswordVisible ? Icons.glyph("visibility") : Icons.glyph("visibility_off")
                    iconSize: AppTheme.iconM
                    unthrottled: true
                    onClicked: DivdAuth.togglePasswordVisible()
                }
            }
        }
        Row {
            width: form.width
            spacing: AppTheme.spaceS
            AppTextField {
                id: captcha
                objectName: "divdCaptcha"
                width: (parent.width - 2 * parent.spacing) * 5 / 9
                labelKey: "divd_captcha"
                initialValue: DivdAuth.captchaAnswer
                validator: Rules.requiredText()
                validatesWhileTyping: true
                onChanged: value => DivdAuth.captchaAnswer = value
            }
            AppIconButton {
                objectName: "divdRefreshCaptcha"
                Accessible.name: qsTr("refresh")
                anchors.verticalCenter: captchaImage.verticalCenter
                glyph: Icons.glyph("refresh")
                iconSize: AppTheme.iconM
                onClicked: DivdAuth.refreshCaptcha()
            }
            Image {
                id: captchaImage
                objectName: "divdCaptchaImage"
                width: parent.width - captcha.width - AppTheme.iconM * 2 - 2 * parent.spacing
                height: AppTheme.divdCaptchaHeight
                y: AppTheme.spaceL
                fillMode: Image.PreserveAspectFit
                source: DivdAuth.captchaImageSource
            }
        }
    }
    CheckBox {
        objectName: "divdRememberMe"
        text: qsTr("divd_remember_me")
        checked: DivdAuth.rememberMe
        onToggled: DivdAuth.rememberMe = checked
    }
    AppButton {
        objectName: "divdLoginButton"
        width: parent.width
        key: "divd_login"
        // One login at a time is the form's own guard.
        throttle: "none"
        onClicked: root.submit()
    }
}
