import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// One line of the outgoing invoice: the product or service, unit, quantity and GTIP; VAT, rate
// and unit price; the pricing extras; the delivery detail of an export line; the withholding or
// exemption; and the line total as the user types. Leaving the screen leaves a fresh line.
AppForm {
    id: form
    objectName: "OutgoingInvoiceItemForm"
    helper: InvoiceLine.productAndServicesFormModel
    topPadding: AppTheme.spaceS
    bottomPadding: AppTheme.spaceL

    readonly property var f: InvoiceLine.form
    readonly property var t: ItemTaxes.taxes
    readonly property real inner: width - 2 * AppTheme.spaceL
    readonly property bool keyboardShown: Qt.inputMethod.visible // qmllint disable type

    Component.onCompleted: InvoiceLine.formOpened()

    // Stock information.
    Item {
        x: AppTheme.spaceL
        width: form.inner
        height: AppTheme.compactControlHeight
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: "stock_informations"
            font.weight: Font.DemiBold
        }
        AppTextButton {
            objectName: "get_balances"
            visible: form.f.showBalances === true
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            key: "get_balances"
            color: AppTheme.action
            onClicked: InvoiceLine.openBalances()
        }
    }
    Repeater {
        model: form.f.balanceLines || []
        Text {
            required property var modelData
            required property int index
            objectName: "balanceLine_" + index
            x: AppTheme.spaceL
            width: form.inner
            text: modelData.text
            elide: Text.ElideRight
            color: modelData.positive ? AppTheme.ink : AppTheme.errorInk
            font.pixelSize: AppTheme.fontCaption
        }
    }
    Text {
        objectName: "conversionLine"
        visible: (form.f.conversionLine || "").length > 0
        x: AppTheme.spaceL
        width: form.inner
        text: form.f.conversionLine || ""
        color: AppTheme.ink
        font.pixelSize: AppTheme.fontCaption
    }
    AppTextField {
        x: AppTheme.spaceL
        width: form.inner
        labelKey: "product_and_services_name"
        initialValue: InvoiceLine.nameText
        validator: Rules.requiredText()
        onChanged: value => InvoiceLine.setNameText(value || "")
        prefix: form.f.hasStock ? stockMark : null
        suffix: Component {
            AppIconButton {
                objectName: "select_stock"
                glyph: form.f.hasStock ? Icons.glyph("search") : Icons.glyph("shopping_cart")
                onClicked: InvoiceLine.pickStock()
            }
        }
    }
    FieldRow {
        x: AppTheme.spaceL
        width: form.inner
        AppTextField {
            labelKey: "code"
            initialValue: InvoiceLine.codeText
            onChanged: value => InvoiceLine.setCodeText(value || "")
        }
        DropdownField {
            id: unitField
            labelKey: "product_and_services_unit"
            items: form.f.unitNames || []
            selectedValue: form.f.unitName ? form.f.unitName : undefined
            pickerEnabled: form.f.hasStock !== true
            enabled: form.f.hasStock !== true
            validator: Rules.requiredText()
            onAdd: form.f.hasStock ? (() => InvoiceLine.openStockPricePicker()) : null
            onChosen: item => InvoiceLine.chooseUnit(unitField.items.indexOf(item))
        }
    }
    AppTextField {
        x: AppTheme.spaceL
        width: form.inner
        kind: "unsignedQuantity"
        labelKey: "product_and_services_quantity"
        initialValue: InvoiceLine.quantityText
        validator: InvoiceItems.quantityRule()
        onChanged: value => InvoiceLine.setQuantityText(value)
        prefix: Component {
            AppIconButton {
                objectName: "decrease_quantity"
                glyph: Icons.glyph("remove")
                unthrottled: true
                onClicked: InvoiceLine.decreaseQuantity()
            }
        }
        suffix: Component {
            AppIconButton {
                objectName: "increase_quantity"
                glyph: Icons.glyph("add")
                unthrottled: true
                onClicked: InvoiceLine.increaseQuantity()
            }
        }
    }
    Loader {
        x: AppTheme.spaceL
        width: form.inner
        active: form.f.showGtip === true
        visible: active
        sourceComponent: Component {
            AppTextField {
                labelKey: "gtip"
                maxLength: 12
                initialValue: InvoiceLine.gtipText
                validator: InvoiceLine.gtipRule()
                onChanged: value => InvoiceLine.setGtipText(value || "")
            }
        }
    }

    // Stock price information.
    Item {
        x: AppTheme.spaceL
        width: form.inner
        height: AppTheme.compactControlHeight
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: "stock_price_informations"
            font.weight: Font.DemiBold
        }
        AppTextButton {
            objectName: "special_prices"
            visible: form.f.specialPricesCount >= 2
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            key: form.f.specialPricesText || ""
            color: AppTheme.action
            onClicked: InvoiceLine.openSpecialPrices()
        }
    }
    FieldRow {
        x: AppTheme.spaceL
        width: form.inner
        Loader {
            active: form.t.vatMode === "select"
            visible: active
            sourceComponent: Component {
                DropdownField {
                    id: vatField
                    labelKey: "product_and_services_kdv"
                    items: form.t.vatNames || []
                    selectedValue: form.t.vatName ? form.t.vatName : undefined
                    pickerEnabled: form.f.hasStock !== true
                    enabled: form.f.hasStock !== true
                    validator: Rules.requiredText()
                    onChosen: item => ItemTaxes.chooseVatRate(vatField.items.indexOf(item))
                }
            }
        }
        Loader {
            active: form.t.vatMode === "percent"
            visible: active
            sourceComponent: Component {
                AppTextField {
                    labelKey: "product_and_services_kdv"
                    kind: "decimalPercent"
                    initialValue: form.t.vatPercentText
                    validator: Rules.requiredText()
                    onChanged: value => ItemTaxes.setVatPercentText(value)
                    // Wrapped, so that the field's sizing of its suffix leaves the text's own
                    // width alone (a bare text re-measured itself in a loop).
                    suffix: Component {
                        Item {
                            implicitWidth: percent.implicitWidth
                            implicitHeight: percent.implicitHeight
                            Text {
                                id: percent
                                text: "%"
                                color: AppTheme.ink
                            }
                        }
                    }
                }
            }
        }
        Loader {
            active: form.f.showExchangeRate === true
            visible: active
            sourceComponent: Component {
                AppTextField {
                    labelKey: "invoice_currex"
                    kind: "amount"
                    initialValue: InvoiceLine.exchangeRateText
                    validator: value => priceField.text.length === 0 ? qsTr("required_field")
                                                                     : null
                    onChanged: value => InvoiceLine.setExchangeRateText(value)
                    suffix: Component {
                        AppIconButton {
                            objectName: "select_currency_exchange_rate"
                            glyph: Icons.glyph("swap_horiz")
                            onClicked: Modals.openSheet(rateSheet, {
                                rates: InvoiceLine.currencyRates(),
                                currencyId: form.f.priceCurrencyId,
                                onSelect: rate => {
                                    Modals.closeTop()
                                    InvoiceLine.pickCurrencyRate(rate)
                                }
                            })
                        }
                    }
                }
            }
        }
    }
    AppTextField {
        id: priceField
        x: AppTheme.spaceL
        width: form.inner
        kind: "money"
        labelKey: "product_and_services_unit_price"
        initialValue: InvoiceLine.unitPriceText
        validator: Rules.requiredText()
        onChanged: value => InvoiceLine.setUnitPriceText(value)
    }
    Row {
        x: AppTheme.spaceL
        spacing: AppTheme.spaceS
        AppTextButton {
            objectName: "invoice_remove_vat"
            visible: form.t.showRemoveVat === true
            key: form.t.removeVatText || ""
            color: AppTheme.action
            onClicked: ItemTaxes.removeVatFromUnitPrice()
        }
        AppTextButton {
            objectName: "select_stock_price"
            visible: form.f.hasStock === true
            key: (form.f.priceSymbol || "") + " ▾"
            onClicked: InvoiceLine.openStockPricePicker()
        }
    }

    // Pricing.
    Item {
        x: AppTheme.spaceL
        width: form.inner
        height: AppTheme.compactControlHeight
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: "outgoing_product_and_services_pricing"
            font.weight: Font.DemiBold
        }
        AppIconButton {
            objectName: "add_taxes"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: form.f.hasPricingExtras ? Icons.glyph("edit") : Icons.glyph("add")
            onClicked: ItemPricing.openPricingSheet()
        }
    }
    Repeater {
        model: form.f.pricingLines || []
        Text {
            required property var modelData
            required property int index
            objectName: "pricingLine_" + index
            x: AppTheme.spaceL
            width: form.inner
            text: modelData
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontCaption
        }
    }

    // Delivery, for an export line.
    Loader {
        x: AppTheme.spaceL
        width: form.inner
        active: form.f.showDelivery === true
        visible: active
        sourceComponent: Component {
            Column {
                spacing: AppTheme.spaceXs
                TranslatedText {
                    key: "stock_delivery_info"
                    font.weight: Font.DemiBold
                }
                AppTextField {
                    width: parent.width
                    kind: "multiline"
                    readOnly: true
                    labelKey: "invoice_item_delivery_form_title"
                    initialValue: InvoiceLine.deliveryText
                    validator: Rules.requiredText()
                    onTapped: InvoiceItems.openItemDelivery()
                }
            }
        }
    }

    // Taxes: the withholding or the exemption reason of the invoice's type.
    Loader {
        x: AppTheme.spaceL
        width: form.inner
        active: form.t.showTaxes === true
        visible: active
        sourceComponent: Component {
            Column {
                spacing: AppTheme.spaceXs
                TranslatedText {
                    key: "stock_tevkifat_tax_exempt_info"
                    font.weight: Font.DemiBold
                }
                Loader {
                    width: parent.width
                    active: form.t.showExempts === true
                    visible: active
                    sourceComponent: Component {
                        AppTextField {
                            labelKey: "product_and_services_tax_exempts"
                            hintKey: form.t.exemptsHint
                            readOnly: true
                            initialValue: form.t.exemptText
                            onTapped: ItemTaxes.pickTaxExempt()
                            suffix: Component {
                                Row {
                                    AppIconButton {
                                        objectName: "clear_tax_exempts"
                                        glyph: Icons.glyph("close")
                                        onClicked: ItemTaxes.clearTaxExempt()
                                    }
                                    AppIconButton {
                                        objectName: "select_tax_exempts"
                                        glyph: Icons.glyph("arrow_drop_down")
                                        onClicked: ItemTaxes.pickTaxExempt()
                                    }
                                }
                            }
                        }
                    }
                }
                Loader {
                    width: parent.width
                    active: form.t.showTevkifat === true
                    visible: active
                    sourceComponent: Component {
                        AppTextField {
                            labelKey: "product_and_services_tevkifat"
                            readOnly: true
                            initialValue: form.t.tevkifatText
                            onTapped: ItemTaxes.pickTevkifat()
                            suffix: Component {
                                Row {
                                    AppIconButton {
                                        objectName: "clear_tevkifat"
                                        glyph: Icons.glyph("close")
                                        onClicked: ItemTaxes.clearTevkifat()
                                    }
                                    AppIconButton {
                                        objectName: "select_tevkifat"
                                        glyph: Icons.glyph("arrow_drop_down")
                                        onClicked: ItemTaxes.pickTevkifat()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The line total, hidden while the on-screen keyboard is shown.
    Column {
        visible: !form.keyboardShown
        x: AppTheme.spaceL
        width: form.inner
        spacing: AppTheme.spaceXxs
        HorizontalRule { width: parent.width }
        Item {
            width: parent.width
            height: AppTheme.invoiceTotalLineHeight
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "product_and_services_total_price"
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "itemTotalBar"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: form.f.totalBar || ""
                color: AppTheme.ink
                font.weight: Font.DemiBold
            }
        }
        Text {
            objectName: "itemAmountInWords"
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            text: form.f.amountInWords || ""
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }

    Component {
        id: stockMark
        Text { text: "●"; color: AppTheme.action }
    }
    Component {
        id: rateSheet
        CurrencyRateSheet {}
    }
}
