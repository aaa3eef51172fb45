import QtQuick
import Brantel.Shell
import Brantel.Kit

// The profit percent that raises an item's unit price into its sale price. applyPercent takes the
// typed percent and answers whether it was taken; a refused one leaves the dialog open.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "ProfitPercentDialog"
    property var applyPercent: null
    implicitHeight: column.implicitHeight
    cancelAction: () => sheet.route.close()

    function apply() {
        if (sheet.applyPercent && sheet.applyPercent(percent.text))
            sheet.route.close()
    }

    FormHelper { id: profitForm; name: "calculate_expense_match" }

    Column {
        id: column
        x: AppTheme.spaceL
        width: sheet.width - 2 * x
        topPadding: AppTheme.spaceL
        bottomPadding: AppTheme.spaceL
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "calculate_expense_match"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: profitForm
            width: parent.width
            mainAction: () => sheet.apply()
            AppTextField {
                id: percent
                objectName: "profitPercent"
                width: parent.width
                labelKey: "percent"
                kind: "decimalPercent"
            }
        }
        FieldRow {
            width: parent.width
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "profitCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: sheet.route.close()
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
