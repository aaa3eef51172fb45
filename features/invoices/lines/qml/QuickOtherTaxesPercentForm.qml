import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The rate of the chosen other tax; a typed 18 is 18 %, a typed 0,5 is kept as it is.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "QuickOtherTaxesPercentForm"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "quick_other_taxes_percent_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            id: percentForm
            width: parent.width
            helper: ItemPricing.otherTaxesPercentForm
            mainAction: () => ItemPricing.applyOtherTaxPercent(percentForm.helper.validate())
            AppTextField {
                width: parent.width
                kind: "decimalPercent"
                labelKey: "percent"
                initialValue: ItemPricing.otherTaxPercentText()
                validator: Rules.requiredText()
                onChanged: value => ItemPricing.setOtherTaxPercentText(value)
            }
        }
        FieldRow {
            AppButton {
                objectName: "otherTaxPercentCancel"
                key: "cancel"
                variant: AppButton.Outlined
                onClicked: sheet.route.close()
            }
            AppButton {
                id: mainButton
                objectName: "otherTaxPercentApply"
                key: "apply"
                onClicked: ItemPricing.applyOtherTaxPercent(percentForm.helper.validate())
            }
        }
    }
}
