import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The incoming line's discount (a percent, or an amount of the VAT-inclusive gross) and its
// ÖTV list and rate, bound to the line's: what is typed goes into it at once, a clear or a
// pick shows at once; apply closes the sheet.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "IncomingInvoiceItemPricingSheet"
    implicitHeight: column.implicitHeight

    readonly property bool percentMode: IncomingInvoiceItems.calculateDiscountOnPercent

    FormHelper { id: pricingForm; name: "incoming_item_pricing_form" }

    Column {
        id: column
        x: AppTheme.spaceL
        width: sheet.width - 2 * x
        topPadding: AppTheme.spaceL
        bottomPadding: AppTheme.spaceL
        spacing: AppTheme.spaceM

        Row {
            spacing: AppTheme.spaceS
            Text { text: "%"; color: AppTheme.action; font.weight: Font.Bold }
            TranslatedText {
                key: "outgoing_product_and_services_pricing"
                font.weight: Font.DemiBold
            }
        }
        AppForm {
            helper: pricingForm
            width: parent.width
            mainAction: () => sheet.route.close()
            Row {
                width: parent.width
                spacing: AppTheme.spaceS
                Loader {
                    id: discountLoader
                    width: parent.width - modeButton.width - parent.spacing
                    // A new field for each mode: the mode switch empties it.
                    sourceComponent: sheet.percentMode ? percentDiscount : amountDiscount
                }
                AppTextButton {
                    id: modeButton
                    objectName: "incomingDiscountMode"
                    anchors.bottom: parent.bottom
                    key: sheet.percentMode ? "as_amount" : "as_percent"
                    color: AppTheme.action
                    onClicked: IncomingInvoiceItems.toggleDiscountMode()
                }
            }
            FieldRow {
                DropdownField {
                    id: otvCode
                    objectName: "incomingOtvCode"
                    labelKey: "otv_tax_code"
                    items: IncomingInvoiceItems.otvCodeTexts()
                    initialValue: IncomingInvoiceItems.otvCodeText
                    onChosen: item => IncomingInvoiceItems.pickOtvCode(otvCode.items.indexOf(item))
                    onClear: () => IncomingInvoiceItems.clearOtvCode()
                }
                AppTextField {
                    id: otvRate
                    objectName: "incomingOtvRate"
                    kind: "percent"
                    labelKey: "product_and_services_otv"
                    initialValue: IncomingInvoiceItems.otvRateText
                    onChanged: value => IncomingInvoiceItems.otvRateText = value || ""
                    suffix: Component {
                        AppIconButton {
                            objectName: "clear_otv"
                            Accessible.name: qsTr("clear_otv")
                            glyph: Icons.glyph("close")
                            onClicked: IncomingInvoiceItems.clearOtvRate()
                        }
                    }
                }
            }
        }
        FieldRow {
            AppButton {
                objectName: "incomingPricingCancel"
                key: "cancel"
                variant: AppButton.Outlined
                onClicked: sheet.route.close()
            }
            AppButton {
                id: mainButton
                objectName: "incomingPricingApply"
                key: "apply"
                onClicked: sheet.route.close()
            }
        }
    }

    Component {
        id: percentDiscount
        AppTextField {
            objectName: "incomingDiscount"
            kind: "decimalPercent"
            labelKey: "product_and_services_discount"
            initialValue: IncomingInvoiceItems.discountText
            onChanged: value => IncomingInvoiceItems.discountText = value || ""
            suffix: Component {
                // Wrapped: a bare text re-measures itself against the field in a loop.
                Item {
                    implicitWidth: unit.implicitWidth
                    implicitHeight: unit.implicitHeight
                    Text { id: unit; text: "%"; color: AppTheme.ink }
                }
            }
        }
    }
    Component {
        id: amountDiscount
        AppTextField {
            objectName: "incomingDiscount"
            kind: "money"
            labelKey: "product_and_services_discount_amount"
            initialValue: IncomingInvoiceItems.discountText
            onChanged: value => IncomingInvoiceItems.discountText = value || ""
            suffix: Component {
                // Wrapped: a bare text re-measures itself against the field in a loop.
                Item {
                    implicitWidth: unit.implicitWidth
                    implicitHeight: unit.implicitHeight
                    Text { id: unit; text: "TL"; color: AppTheme.ink }
                }
            }
        }
    }
}
