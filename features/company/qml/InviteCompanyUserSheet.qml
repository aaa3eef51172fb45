import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// A person invited by e-mail into a role; "apply" sends it once the form is valid.
SheetScaffold {
    id: sheet
    objectName: "inviteCompanyUserSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "company_user" }

    function apply() {
        if (form.validate())
            CompanyUsers.submitInvitation()
        else
            Messages.showErrorText(qsTr("required_fields_error"))
    }

    acceptAction: () => actions.pressApply()

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "company_invite_user_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            AppTextField {
                objectName: "inviteEmail"
                width: parent.width
                labelKey: "email"
                kind: "email"
                validator: Rules.emailField()
                // Enter reaches the sheet's own key handler, which applies once.
                onChanged: value => CompanyUsers.setInvitationEmail(value || "")
            }
            DropdownField {
                objectName: "inviteRole"
                width: parent.width
                labelKey: "company_role"
                items: CompanyUsers.roleNames
                itemText: item => qsTr(item)
                selectedValue: CompanyUsers.invitationRoleName
                validator: Rules.required()
                onChosen: item => CompanyUsers.chooseInvitationRole(item)
            }
        }
        SheetActionRow {
            id: actions
            width: parent.width
            onCancel: sheet.route.close()
            onApply: sheet.apply()
        }
    }
}
