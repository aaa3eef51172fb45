import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// A profit percent over the item's price, for its sale price; apply hands the typed percent on.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "ProfitPercentSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL
    cancelAction: () => Modals.closeTop()

    // Takes the typed percent's text; gives false when it is kept from closing the sheet.
    property var onPercent: null

    FormHelper {
        id: form
        name: "calculate_incoming_despatch_match"
        checksWhileEditing: true
    }
    function apply() {
        if (!form.validate())
            return
        const typed = percent.value || ""
        if (sheet.onPercent && sheet.onPercent(typed) === false)
            return
        Modals.closeTop()
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "calculate_expense_match"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            mainAction: () => sheet.apply()
            AppTextField {
                id: percent
                property string value: ""
                width: parent.width
                labelKey: "percent"
                kind: "amount"
                onChanged: typed => percent.value = typed || ""
            }
        }
        FieldRow {
            AppButton {
                objectName: "profitCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "profitApply"
                key: "apply"
                onClicked: sheet.apply()
            }
        }
    }
}
