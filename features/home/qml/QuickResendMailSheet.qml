import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session
import Brantel.Home

// The address the confirmation mail goes to; it may be corrected, and is then saved first.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "quickResendMailSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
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
                initialValue: QuickResendMail.details.email
                readOnly: !QuickResendMail.isEditMode
                validator: Rules.emailField()
                onChanged: value => QuickResendMail.details.email = value ?? ""
            }
        }
        AppButton {
            objectName: "resendMailEditToggle"
            width: AppTheme.buttonMinWidth
            height: AppTheme.compactControlHeight
            key: QuickResendMail.isEditMode ? "cancel" : "edit"
            variant: AppButton.Outlined
            onClicked: Home.toggleResendMailEdit()
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "resendMailCancel"
                height: AppTheme.controlHeight
                key: "cancel"
                variant: AppButton.Quiet
                onClicked: sheet.route.close()
            }
            AppButton {
                id: mainButton
                objectName: "resendMailSubmit"
                height: AppTheme.controlHeight
                key: QuickResendMail.isEditMode ? "save_and_submit" : "submit"
                onClicked: Home.submitResendMail()
            }
        }
    }
}
