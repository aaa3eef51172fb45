import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session
import Brantel.Home

// The address the confirmation mail goes to; it may be corrected, and is then saved first.
Item {
    id: sheet
    objectName: "quickResendMailSheet"
    property var route
    implicitHeight: column.implicitHeight + AppTheme.s(32)

    Keys.onReturnPressed: Home.submitResendMail()
    Keys.onEnterPressed: Home.submitResendMail()
    Keys.onEscapePressed: sheet.route.close()

    Column {
        id: column
        x: AppTheme.s(16)
        y: AppTheme.s(16)
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "quick_resend_mail_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: QuickResendMail.form
            width: parent.width
            AppTextField {
                objectName: "resendMailEmail"
                width: parent.width
                labelKey: "email"
                kind: "email"
                initialValue: QuickResendMail.email()
                readOnly: !QuickResendMail.isEditMode
                validator: Rules.emailField()
                onChanged: value => QuickResendMail.setEmail(value)
            }
        }
        AppButton {
            objectName: "resendMailEditToggle"
            width: AppTheme.s(120)
            height: AppTheme.s(36)
            key: QuickResendMail.isEditMode ? "cancel" : "edit"
            background: AppTheme.surface
            borderColor: AppTheme.border
            labelColor: AppTheme.action
            onClicked: Home.toggleResendMailEdit()
        }
        Row {
            id: buttons
            width: parent.width
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "resendMailCancel"
                width: (buttons.width - buttons.spacing) / 2
                height: AppTheme.s(48)
                key: "cancel"
                background: AppTheme.idleFill
                labelColor: AppTheme.ink
                onClicked: sheet.route.close()
            }
            AppButton {
                objectName: "resendMailSubmit"
                width: (buttons.width - buttons.spacing) / 2
                height: AppTheme.s(48)
                key: QuickResendMail.isEditMode ? "save_and_submit" : "submit"
                onClicked: Home.submitResendMail()
            }
        }
    }
}
