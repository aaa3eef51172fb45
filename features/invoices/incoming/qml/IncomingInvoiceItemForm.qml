import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// One line of the incoming invoice, typed by hand or filled from a stock with its purchase price
// or the supplier's special price: name, code, unit and quantity; VAT, the rate of a price in a
// foreign currency and unit price; and the discount and ÖTV of the pricing sheet. The line total
// is the sheet's, under the scrolling form.
AppForm {
    id: form
    objectName: "IncomingInvoiceItemForm"
    helper: IncomingInvoiceItems.productAndServicesFormModel
    topPadding: AppTheme.spaceS
    bottomPadding: AppTheme.spaceL

    readonly property var line: IncomingInvoiceItems.line
    readonly property real inner: width - 2 * AppTheme.spaceL

    component SectionTitle: Item {
        id: section
        property string key
        property Component action: null
        x: AppTheme.spaceL
        width: form.inner
        height: AppTheme.compactControlHeight
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: section.key
            font.weight: Font.DemiBold
        }
        Loader {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: section.action
        }
    }

    SectionTitle { key: "stock_informations" }
    AppTextField {
        objectName: "incomingItemName"
        x: AppTheme.spaceL
        width: form.inner
        labelKey: "product_and_services_name"
        initialValue: form.line.name
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onChanged: value => IncomingInvoiceItems.renameItem(value || "")
        prefix: form.line.hasStock ? stockMark : null
        suffix: Component {
            AppIconButton {
                objectName: "select_stock"
                Accessible.name: qsTr("select_stock")
                glyph: form.line.hasStock ? Icons.glyph("search") : Icons.glyph("shopping_cart")
                onClicked: IncomingInvoiceItems.pickStock()
            }
        }
    }
    FieldRow {
        x: AppTheme.spaceL
        width: form.inner
        AppTextField {
            labelKey: "code"
            initialValue: form.line.code
            onChanged: value => IncomingInvoiceItems.setCodeText(value || "")
        }
        DropdownField {
            id: unitField
            objectName: "incomingItemUnit"
            labelKey: "product_and_services_unit"
            items: IncomingInvoiceItems.unitTexts()
            selectedValue: form.line.unit ? form.line.unit : undefined
            // A stock's unit comes with its price.
            pickerEnabled: IncomingInvoiceItems.canChangeMesaurementUnit
                           && form.line.hasStock !== true
            validator: Rules.requiredText()
            onAdd: form.line.hasStock ? (() => IncomingInvoiceItems.openStockPricePicker()) : null
            onChosen: item => IncomingInvoiceItems.chooseUnit(unitField.items.indexOf(item))
        }
    }
    AppTextField {
        objectName: "incomingItemQuantity"
        x: AppTheme.spaceL
        width: form.inner
        kind: "unsignedQuantity"
        labelKey: "product_and_services_quantity"
        initialValue: form.line.quantity
        validator: Rules.requiredText()
        validatesWhileTyping: true
        onChanged: value => IncomingInvoiceItems.setQuantityText(value || "")
        prefix: Component {
            AppIconButton {
                objectName: "decrease_quantity"
                Accessible.name: qsTr("decrease_quantity")
                glyph: Icons.glyph("remove")
                unthrottled: true
                onClicked: IncomingInvoiceItems.decreaseQuantity()
            }
        }
        suffix: Component {
            AppIconButton {
                objectName: "increase_quantity"
                Accessible.name: qsTr("increase_quantity")
                glyph: Icons.glyph("add")
                unthrottled: true
                onClicked: IncomingInvoiceItems.increaseQuantity()
            }
        }
    }

    SectionTitle {
        key: "stock_price_informations"
        action: form.line.specialPricesCount >= 2 ? specialPrices : null
    }
    FieldRow {
        x: AppTheme.spaceL
        width: form.inner
        DropdownField {
            id: vatField
            objectName: "incomingItemVat"
            labelKey: "product_and_services_kdv"
            items: IncomingInvoiceItems.vatTexts()
            selectedValue: form.line.vat ? form.line.vat : undefined
            pickerEnabled: form.line.hasStock !== true
            validator: Rules.requiredText()
            onChosen: item => IncomingInvoiceItems.chooseVat(vatField.items.indexOf(item))
        }
        Loader {
            active: form.line.showsRate === true
            visible: active
            sourceComponent: Component {
                AppTextField {
                    objectName: "incomingItemRate"
                    labelKey: "invoice_currex"
                    kind: "amount"
                    initialValue: form.line.rate
                    validator: Rules.required(qsTr("required_field"))
                    onChanged: value => IncomingInvoiceItems.setRateText(value || "")
                    suffix: Component {
                        AppIconButton {
                            objectName: "select_currency_exchange_rate"
                            Accessible.name: qsTr("select_currency_exchange_rate")
                            glyph: Icons.glyph("swap_horiz")
                            onClicked: Modals.openSheet(rateSheet, {
                                rates: IncomingInvoiceItems.currencyRates(),
                                currencyId: form.line.rateCurrencyId,
                                onSelect: rate => {
                                    Modals.closeTop()
                                    IncomingInvoiceItems.pickCurrencyRate(rate.forexSelling)
                                }
                            })
                        }
                    }
                }
            }
        }
    }
    AppTextField {
        objectName: "incomingItemUnitPrice"
        x: AppTheme.spaceL
        width: form.inner
        kind: "money"
        labelKey: "product_and_services_unit_price"
        initialValue: form.line.unitPrice
        validator: Rules.required(qsTr("required_field"))
        validatesWhileTyping: true
        onChanged: value => IncomingInvoiceItems.setUnitPriceText(value || "")
        prefix: Component {
            Text {
                objectName: "incomingItemPriceSymbol"
                text: form.line.priceSymbol || ""
                color: AppTheme.secondaryText
            }
        }
        suffix: Component {
            // Wrapped: the buttons' texts would re-measure themselves against the field in a
            // loop.
            Item {
                implicitWidth: priceButtons.implicitWidth
                implicitHeight: priceButtons.implicitHeight
                Row {
                    id: priceButtons
                    spacing: AppTheme.spaceXs
                    AppTextButton {
                        objectName: "invoice_remove_vat"
                        key: form.line.vatRate + " " + qsTr("invoice_remove_vat")
                        onClicked: IncomingInvoiceItems.removeVatFromUnitPrice()
                    }
                    AppTextButton {
                        objectName: "select_stock_price"
                        visible: form.line.hasStock === true
                        key: (form.line.priceSymbol || "") + " ▾"
                        onClicked: IncomingInvoiceItems.openStockPricePicker()
                    }
                }
            }
        }
    }

    SectionTitle {
        key: "outgoing_product_and_services_pricing"
        action: Component {
            AppIconButton {
                objectName: "add_taxes"
                Accessible.name: qsTr("add_taxes")
                glyph: form.line.hasTaxes ? Icons.glyph("tune") : Icons.glyph("add")
                onClicked: IncomingInvoices.openPricingSheet()
            }
        }
    }
    Text {
        objectName: "incomingDiscountLine"
        visible: text.length > 0
        x: AppTheme.spaceL
        width: form.inner
        text: form.line.discountLine || ""
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }
    Text {
        objectName: "incomingOtvLine"
        visible: text.length > 0
        x: AppTheme.spaceL
        width: form.inner
        text: form.line.otvLine || ""
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }

    Component {
        id: stockMark
        Text { text: "●"; color: AppTheme.action }
    }
    Component {
        id: specialPrices
        AppTextButton {
            objectName: "special_prices"
            key: form.line.specialPricesText || ""
            color: AppTheme.action
            onClicked: IncomingInvoiceItems.openSpecialPrices()
        }
    }
    Component {
        id: rateSheet
        CurrencyRateSheet {}
    }
}
