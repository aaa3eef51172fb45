import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One line of the draft: a product picked from the stock list or a name typed freely, its code,
// unit, quantity, VAT and unit price, and the line total in figures and words; under them the
// despatch's totals with back and add (update for a saved line). A refused save keeps the sheet
// with what was typed; however the sheet closes, the next line starts afresh.
SheetScaffold {
    id: sheet
    objectName: "OutgoingDespatchItemFormSheet"
    acceptAction: () => sheet.save()
    // The incoming form's item view model when that form shows it.
    property var viewModel: OutgoingDespatchItemViewModel
    windowShare: 0.9

    readonly property var form: sheet.viewModel.form

    FormHelper { id: itemForm; name: "despatch_item_form_title" }

    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }
    function save() {
        if (!itemForm.validate()) {
            Messages.showErrorText(qsTr("required_fields_error"))
            return
        }
        sheet.viewModel.save()
    }

    Item {
        id: header
        width: parent.width
        height: headerTexts.implicitHeight + 2 * AppTheme.spaceM
        AppIconButton {
            id: close
            objectName: "despatchItemClose"
            x: AppTheme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("close")
            onClicked: Modals.closeTop()
        }
        Column {
            id: headerTexts
            anchors.left: close.right
            anchors.leftMargin: AppTheme.spaceS
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            TranslatedText {
                width: parent.width
                key: "despatch_item_form_title"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            TranslatedText {
                width: parent.width
                key: "despatch_item_form_subtitle"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
    }
    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceM
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceM
            width: flick.width - 2 * x
            spacing: AppTheme.spaceM
            TranslatedText {
                width: parent.width
                key: "stock_informations"
                font.weight: Font.DemiBold
            }
            AppForm {
                helper: itemForm
                width: parent.width
                mainAction: () => sheet.save()
                AppTextField {
                    width: parent.width
                    labelKey: "product_and_services_name"
                    initialValue: sheet.form.name
                    validator: sheet.form.rule("name")
                    onChanged: value => sheet.form.name = value
                    prefix: sheet.viewModel.hasStock ? linkedMark : null
                    suffix: stockButton
                    Component {
                        id: linkedMark
                        Text {
                            objectName: "linkedStockMark"
                            text: Icons.text("check_circle")
                            font.family: Icons.family
                            font.pixelSize: AppTheme.iconS
                            color: AppTheme.accent
                        }
                    }
                    Component {
                        id: stockButton
                        AppIconButton {
                            objectName: "select_stock"
                            Accessible.name: qsTr("select_stock")
                            glyph: sheet.viewModel.hasStock ? Icons.glyph("inventory")
                                                                          : Icons.glyph("add")
                            onClicked: sheet.viewModel.pickStock()
                        }
                    }
                }
                FieldRow {
                    AppTextField {
                        labelKey: "product_and_services_code"
                        initialValue: sheet.form.code
                        onChanged: value => sheet.form.code = value
                    }
                    DropdownField {
                        labelKey: "product_and_services_unit"
                        items: sheet.indexed(sheet.viewModel.unitTexts())
                        itemText: item => item.text
                        initialValue: sheet.viewModel.unitName
                        // The picker opens on the entry the field shows.
                        initialIndexOf: items => items.findIndex(item => item.text === sheet.viewModel.unitName)
                        pickerEnabled: !sheet.viewModel.hasStock
                        validator: Rules.requiredText()
                        onChosen: item => sheet.viewModel.chooseUnit(item.i)
                        suffix: sheet.viewModel.hasStock ? unitPriceButton : null
                        Component {
                            id: unitPriceButton
                            AppIconButton {
                                objectName: "add_measure_unit"
                                Accessible.name: qsTr("add_measure_unit")
                                glyph: Icons.glyph("straighten")
                                onClicked: sheet.viewModel.pickStockPrice()
                            }
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: AppTheme.spaceXs
                    AppIconButton {
                        objectName: "decreaseQuantity"
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: qsTr("decrease_quantity")
                        glyph: Icons.glyph("remove")
                        onClicked: sheet.viewModel.decreaseQuantity()
                    }
                    AppTextField {
                        width: parent.width - 2 * AppTheme.controlHeight - 2 * parent.spacing
                        labelKey: "product_and_services_quantity"
                        kind: "unsignedQuantity"
                        initialValue: sheet.viewModel.quantityText
                        validator: Rules.requiredText()
                        onChanged: value => sheet.viewModel.setQuantityText(value)
                    }
                    AppIconButton {
                        objectName: "increaseQuantity"
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: qsTr("increase_quantity")
                        glyph: Icons.glyph("add")
                        onClicked: sheet.viewModel.increaseQuantity()
                    }
                }
                TranslatedText {
                    width: parent.width
                    key: "stock_price_informations"
                    font.weight: Font.DemiBold
                }
                DropdownField {
                    width: parent.width
                    labelKey: "product_and_services_kdv"
                    items: sheet.indexed(sheet.viewModel.vatTexts())
                    itemText: item => item.text
                    initialValue: sheet.viewModel.vatName
                    // The picker opens on the entry the field shows.
                    initialIndexOf: items => items.findIndex(item => item.text === sheet.viewModel.vatName)
                    pickerEnabled: !sheet.viewModel.hasStock
                    validator: Rules.requiredText()
                    onChosen: item => sheet.viewModel.chooseVatRate(item.i)
                }
                AppTextField {
                    width: parent.width
                    labelKey: "product_and_services_unit_price"
                    kind: "money"
                    initialValue: sheet.viewModel.unitPriceText
                    validator: Rules.requiredText()
                    onChanged: value => sheet.viewModel.setUnitPriceText(value)
                    suffix: priceSuffix
                    Component {
                        id: priceSuffix
                        Row {
                            spacing: AppTheme.spaceXs
                            AppTextButton {
                                objectName: "removeVat"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: sheet.viewModel.hasVat
                                enabled: sheet.viewModel.canRemoveVat
                                key: { sheet.viewModel.vatName
                                       return sheet.viewModel.removeVatText() }
                                color: enabled ? AppTheme.action : AppTheme.muted
                                onClicked: sheet.viewModel.removeVat()
                            }
                            AppIconButton {
                                objectName: "select_stock_price"
                                visible: sheet.viewModel.hasStock
                                Accessible.name: qsTr("select_stock_price")
                                glyph: Icons.glyph("local_offer")
                                onClicked: sheet.viewModel.pickStockPrice()
                            }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: totalLabel.implicitHeight
                TranslatedText {
                    id: totalLabel
                    key: "product_and_services_total_price"
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "despatchItemTotal"
                    anchors.right: parent.right
                    text: sheet.viewModel.totalText
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "despatchItemTotalInWords"
                width: parent.width
                visible: text.length > 0
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.WordWrap
                text: sheet.viewModel.totalPriceText
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
    }
    OutgoingDespatchTotalsPanel {
        id: footer
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        width: parent.width
        showButtons: true
        cancelLabel: "back"
        saveLabel: sheet.viewModel.isUpdateMode ? "update" : "add"
        onCancel: () => Modals.closeTop()
        onSave: () => sheet.save()
    }
}
