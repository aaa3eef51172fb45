import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The line's discount (as a percent or as an amount), its ÖTV list and rate, and one other tax.
// What is typed goes into the line at once; apply recomputes the form's total. The fields show
// the view model's texts, so a clear or a pick shows without a push.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "ItemPricingSheet"
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)

    readonly property var p: ItemPricing.pricing

    FormHelper { id: pricingForm; name: "item_pricing_form" }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true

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
                mainAction: () => sheet.apply()
                Row {
                    width: parent.width
                    spacing: AppTheme.spaceS
                    Loader {
                        id: discountLoader
                        width: parent.width - modeButton.width - parent.spacing
                        // A new field for each mode: the mode switch empties it.
                        sourceComponent: sheet.p.percentMode ? percentDiscount : amountDiscount
                    }
                    AppTextButton {
                        id: modeButton
                        objectName: "discountMode"
                        anchors.bottom: parent.bottom
                        key: sheet.p.percentMode ? "as_amount" : "as_percent"
                        color: AppTheme.action
                        onClicked: ItemPricing.toggleDiscountMode()
                    }
                }
                FieldRow {
                    DropdownField {
                        id: otvCode
                        labelKey: "otv_tax_code"
                        items: sheet.p.otvCodes || []
                        itemText: item => item ? item.label : ""
                        initialValue: ItemPricing.otvCodeFieldText
                        onChosen: item => ItemPricing.chooseOtvCode(item.value)
                        onClear: () => ItemPricing.chooseOtvCode(null)
                    }
                    AppTextField {
                        kind: "percent"
                        labelKey: "product_and_services_otv"
                        initialValue: ItemPricing.otvFieldText
                        onChanged: value => ItemPricing.setOtvText(value)
                        suffix: Component {
                            AppIconButton {
                                objectName: "clear_otv"
                                glyph: Icons.glyph("close")
                                onClicked: ItemPricing.clearOtv()
                            }
                        }
                    }
                }
                AppTextField {
                    visible: sheet.p.showOtherTaxes === true
                    width: parent.width
                    readOnly: true
                    labelKey: "product_and_services_other_taxes"
                    initialValue: ItemPricing.otherTaxesFieldText
                    onTapped: ItemPricing.pickOtherTax()
                    suffix: Component {
                        AppIconButton {
                            objectName: "clear_other_taxes"
                            glyph: Icons.glyph("close")
                            onClicked: ItemPricing.clearOtherTaxesOfLine()
                        }
                    }
                }
            }
            FieldRow {
                AppButton {
                    objectName: "pricingCancel"
                    key: "cancel"
                    variant: AppButton.Outlined
                    onClicked: sheet.route.close()
                }
                AppButton {
                    id: mainButton
                    objectName: "pricingApply"
                    key: "apply"
                    onClicked: sheet.apply()
                }
            }
        }
    }

    function discountText() {
        return discountLoader.item ? (discountLoader.item as AppTextField).text : ""
    }
    function apply() {
        if (ItemPricing.applyPricing(sheet.discountText()))
            sheet.route.close()
    }
    Component {
        id: percentDiscount
        AppTextField {
            kind: "decimalPercent"
            labelKey: "product_and_services_discount"
            initialValue: ItemPricing.discountFieldText
            onChanged: value => ItemPricing.setDiscountText(value)
            suffix: discountSuffix
        }
    }
    Component {
        id: amountDiscount
        AppTextField {
            kind: "money"
            labelKey: "product_and_services_discount_amount"
            initialValue: ItemPricing.discountFieldText
            onChanged: value => ItemPricing.setDiscountText(value)
            suffix: discountSuffix
        }
    }
    Component {
        id: discountSuffix
        Row {
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.p.percentMode ? "%" : "TL"
                color: AppTheme.ink
            }
            AppIconButton {
                objectName: "clear_discount"
                glyph: Icons.glyph("close")
                onClicked: ItemPricing.clearDiscount()
            }
        }
    }
}
