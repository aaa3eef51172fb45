import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// One item of a receipt: its product with the warehouse balances, its unit (through the
// product's prices), unit price, quantity and, for a foreign price, the exchange rate. The
// sheet closes once the item is saved; a refused save keeps it open with what was typed.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "StockReceiptItemFormSheet"
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)

    readonly property var state: StockReceiptItems.sheet

    FormHelper { id: itemForm; name: "stock_receipt_item_informations" }

    Connections {
        target: StockReceiptItems
        function onFieldsPicked() { itemForm.validate() }
    }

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
                ReceiptGlyph { glyph: Icons.glyph("inventory"); anchors.verticalCenter: parent.verticalCenter }
                TranslatedText {
                    anchors.verticalCenter: parent.verticalCenter
                    key: "stock_receipt_item_informations"
                    font.weight: Font.DemiBold
                }
            }
            Rectangle {
                objectName: "itemStockCard"
                visible: sheet.state.hasStock
                width: parent.width
                height: visible ? cardRow.implicitHeight + AppTheme.gutter : 0
                radius: AppTheme.radiusM
                border.color: AppTheme.divider
                color: AppTheme.surface
                Row {
                    id: cardRow
                    x: AppTheme.spaceM
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * x
                    spacing: AppTheme.spaceS
                    Column {
                        width: parent.width - price.width - balances.width - 2 * parent.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            objectName: "itemStockName"
                            width: parent.width
                            text: sheet.state.stockName || ""
                            elide: Text.ElideRight
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            text: sheet.state.vatLine || ""
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                    AmountText {
                        id: price
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheet.state.hasListedPrice === true
                        width: visible ? implicitWidth : 0
                        amount: sheet.state.listedPrice || 0
                        symbol: sheet.state.listedCurrency || ""
                        pixelSize: AppTheme.fontBody
                    }
                    AppIconButton {
                        id: balances
                        objectName: "itemBalancesButton"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("storage")
                        onClicked: StockReceiptItems.openBalances()
                    }
                }
            }
            Repeater {
                model: sheet.state.balanceLines
                Text {
                    required property var modelData
                    width: column.width
                    text: modelData.text
                    elide: Text.ElideRight
                    opacity: 0.8
                    color: modelData.positive ? AppTheme.accent : AppTheme.badge
                }
            }
            Text {
                objectName: "itemConversionChip"
                visible: (sheet.state.conversionChip || "").length > 0
                text: sheet.state.conversionChip || ""
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
            AppForm {
                helper: itemForm
                width: parent.width
                mainAction: () => StockReceiptItems.apply(itemForm.validate())
                FieldRow {
                    AppTextField {
                        labelKey: "measurement_unit"
                        readOnly: true
                        initialValue: StockReceiptItems.unitNameText
                        validator: Rules.requiredText()
                        onTapped: StockReceiptItems.pickStockPrice()
                        suffix: Component {
                            AppIconButton {
                                objectName: "pickUnitButton"
                                glyph: Icons.glyph("arrow_drop_down")
                                onClicked: StockReceiptItems.pickStockPrice()
                            }
                        }
                    }
                    AppTextField {
                        kind: "money"
                        labelKey: "unit_price"
                        readOnly: !sheet.state.priceChosen
                        initialValue: StockReceiptItems.unitPriceText
                        validator: Rules.requiredText()
                        onTapped: if (!sheet.state.priceChosen) StockReceiptItems.pickStockPrice()
                        onChanged: value => StockReceiptItems.unitPriceText = value || ""
                        suffix: sheet.state.hasStock ? currencyButton : null
                    }
                }
                FieldRow {
                    AppTextField {
                        kind: "unsignedQuantity"
                        labelKey: "product_and_services_quantity"
                        initialValue: StockReceiptItems.quantityText
                        validatesWhileTyping: true
                        validator: StockReceiptItems.quantityRule()
                        onChanged: value => StockReceiptItems.quantityText = value || ""
                        prefix: Component {
                            AppIconButton {
                                objectName: "decreaseQuantity"
                                glyph: Icons.glyph("remove")
                                unthrottled: true
                                onClicked: StockReceiptItems.decreaseQuantity()
                            }
                        }
                        suffix: Component {
                            AppIconButton {
                                objectName: "increaseQuantity"
                                glyph: Icons.glyph("add")
                                unthrottled: true
                                onClicked: StockReceiptItems.increaseQuantity()
                            }
                        }
                    }
                    AppTextField {
                        visible: sheet.state.showsExchangeRate
                        kind: "amount"
                        labelKey: "invoice_currex"
                        initialValue: StockReceiptItems.exchangeRateText
                        validator: sheet.state.showsExchangeRate ? Rules.requiredText() : undefined
                        validatesWhileTyping: true
                        onChanged: value => StockReceiptItems.exchangeRateText = value || ""
                        suffix: Component {
                            AppIconButton {
                                objectName: "select_currency_exchange_rate"
                                glyph: Icons.glyph("swap_horiz")
                                onClicked: Modals.openSheet(rateSheet, {
                                    rates: StockReceiptItems.currencyRates(),
                                    currencyId: sheet.state.currencyId,
                                    onSelect: rate => {
                                        StockReceiptItems.pickExchangeRate(rate)
                                        Modals.closeTop()
                                    }
                                })
                            }
                        }
                    }
                }
            }
            FieldRow {
                AppButton {
                    objectName: "itemCancel"
                    variant: AppButton.Outlined
                    key: "cancel"
                    onClicked: Modals.closeTop()
                }
                AppButton {
                    id: mainButton
                    objectName: "itemApply"
                    key: "apply"
                    onClicked: StockReceiptItems.apply(itemForm.validate())
                }
            }
        }
    }
    Component {
        id: rateSheet
        CurrencyRateSheet {}
    }
    Component {
        id: currencyButton
        AppTextButton {
            objectName: "itemCurrencyButton"
            key: sheet.state.currencySymbol || "-"
            onClicked: StockReceiptItems.pickStockPrice()
        }
    }
    Timer { running: true; interval: 0; onTriggered: itemForm.validate() }
}
