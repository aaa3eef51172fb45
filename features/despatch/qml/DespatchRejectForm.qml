import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The rejection of an incoming despatch: the reason is required (blanks alone are not one) and
// goes as typed in a rejecting receipt advice.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DespatchRejectForm"
    property string despatchId
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "reject_despatch_form_title" }

    function apply() {
        if (!form.validate()) {
            Messages.showErrorText(qsTr("required_fields_error"))
            return
        }
        DespatchPages.reject(sheet.despatchId, reason.text)
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "reject_despatch_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            mainAction: () => sheet.apply()
            AppTextField {
                id: reason
                width: parent.width
                kind: "multiline"
                labelKey: "reject_reason"
                validator: Rules.requiredText()
                validatesWhileTyping: true
            }
        }
        FieldRow {
            AppButton {
                objectName: "rejectCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "rejectApply"
                key: "apply"
                onClicked: sheet.apply()
            }
        }
    }
}
