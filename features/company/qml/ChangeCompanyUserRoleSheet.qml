import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// A new role for the chosen user; "apply" sends it once a role is chosen.
SheetScaffold {
    id: sheet
    objectName: "changeCompanyUserRoleSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "user_role_change" }

    function apply() {
        if (form.validate())
            CompanyUsers.submitRoleChange()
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
        Column {
            width: parent.width
            TranslatedText {
                width: parent.width
                key: "company_invite_user_form_title"
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Text {
                objectName: "changedUserName"
                width: parent.width
                text: CompanyUsers.changedUserFullName
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
            }
        }
        AppForm {
            helper: form
            width: parent.width
            DropdownField {
                objectName: "newRole"
                width: parent.width
                labelKey: "company_role"
                items: CompanyUsers.roleNames
                itemText: item => qsTr(item)
                selectedValue: CompanyUsers.newRoleName
                validator: Rules.required()
                onChosen: item => CompanyUsers.chooseNewRole(item)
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
