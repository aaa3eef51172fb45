import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The rate of the chosen other tax; a typed 18 is 18 %, a typed 0,5 is kept as it is.
Item {
    id: sheet
    objectName: "QuickOtherTaxesPercentForm"
    property var route
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Keys.onEscapePressed: sheet.route.close()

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
            helper: InvoiceItems.otherTaxesPercentForm
            mainAction: () => InvoiceItems.applyOtherTaxPercent(percentForm.helper.validate())
            AppTextField {
                width: parent.width
                kind: "decimalPercent"
                labelKey: "percent"
                initialValue: InvoiceItems.otherTaxPercentText()
                validator: Rules.requiredText()
                onChanged: value => InvoiceItems.setOtherTaxPercentText(value)
            }
        }
        Row {
            width: parent.width
            spacing: AppTheme.spaceS
            AppButton {
                objectName: "otherTaxPercentCancel"
                width: (parent.width - parent.spacing) / 2
                key: "cancel"
                background: AppTheme.surface
                labelColor: AppTheme.ink
                borderColor: AppTheme.divider
                onClicked: sheet.route.close()
            }
            AppButton {
                objectName: "otherTaxPercentApply"
                width: (parent.width - parent.spacing) / 2
                key: "apply"
                onClicked: InvoiceItems.applyOtherTaxPercent(percentForm.helper.validate())
            }
        }
    }
}
