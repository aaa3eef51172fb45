import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The delivery detail of one invoice line: term, transport mode, ship-to address, packaging,
// and, folded away at first, the measures and the handling. Every edit goes straight into the
// detail being edited; cancel keeps it, add or update hands it to the line.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "InvoiceItemDeliveryFormSheet"
    property bool measuresExpanded: false
    property bool handlingExpanded: false
    implicitHeight: Math.min(content.implicitHeight + 2 * AppTheme.spaceL,
                             sheet.windowHeight * 0.9)

    readonly property var texts: ItemDelivery.fieldTexts()

    // The pickers are given the entries' positions as texts, so that entries with the same
    // text stay apart and a choice finds its very entry.
    function positions(list) { return list.map((entry, i) => String(i)) }

    // An amount of the detail, named by its key.
    component AmountField: AppTextField {
        id: amountField
        objectName: amountField.labelKey
        kind: "amount"
        initialValue: sheet.texts[amountField.labelKey]
        onChanged: value => ItemDelivery.setAmount(amountField.labelKey, value || "")
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: AppTheme.spaceL
        anchors.bottomMargin: AppTheme.spaceL
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            // Inset, so that the clip leaves the fields' borders whole.
            x: AppTheme.spaceL
            width: flick.width - 2 * AppTheme.spaceL
            spacing: AppTheme.spaceM

            Item {
                width: content.width
                height: closeButton.height
                TranslatedText {
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    key: "invoice_item_delivery_form_title"
                    font.weight: Font.DemiBold
                }
                AppIconButton {
                    id: closeButton
                    objectName: "deliveryFormClose"
                    anchors.right: parent.right
                    // close
                    glyph: Icons.glyph("close")
                    Accessible.name: qsTr("close")
                    onClicked: ItemDelivery.closeDeliveryForm()
                }
            }
            AppForm {
                helper: ItemDelivery.deliveryFormModel
                width: content.width
                mainAction: () => ItemDelivery.submitDeliveryForm()
                spacing: AppTheme.spaceM
                FieldRow {
                    DropdownField {
                        id: termBox
                        objectName: "delivery_term"
                        labelKey: "delivery_term"
                        items: sheet.positions(ItemDelivery.deliveryTermItems)
                        itemText: i => ItemDelivery.deliveryTermItems[i].text
                        pickerHeight: sheet.windowHeight * 0.6
                        initialValue: sheet.texts.delivery_term
                        validator: Rules.requiredText()
                        validatesWhileTyping: true
                        onChosen: i => {
                            const item = ItemDelivery.deliveryTermItems[i]
                            ItemDelivery.choose("delivery_term", item.id)
                            termBox.field.setValueAsTyped(item.text)
                        }
                    }
                    DropdownField {
                        id: modeBox
                        objectName: "transport_mode"
                        labelKey: "transport_mode"
                        items: sheet.positions(ItemDelivery.transportModeItems)
                        itemText: i => ItemDelivery.transportModeItems[i].text
                        pickerHeight: sheet.windowHeight * 0.6
                        initialValue: sheet.texts.transport_mode
                        validator: Rules.requiredText()
                        validatesWhileTyping: true
                        onChosen: i => {
                            const item = ItemDelivery.transportModeItems[i]
                            ItemDelivery.choose("transport_mode", item.id)
                            modeBox.field.setValueAsTyped(item.text)
                        }
                    }
                }
                DropdownField {
                    id: addressBox
                    objectName: "ship_to_address"
                    width: parent.width
                    labelKey: "ship_to_address"
                    items: sheet.positions(ItemDelivery.addressItems)
                    itemText: i => ItemDelivery.addressItems[i].text
                    pickerHeight: sheet.windowHeight * 0.6
                    searchThreshold: ItemDelivery.addressItems.length > 0 ? 0 : 6
                    onAddInPicker: ItemDelivery.addressItems.length > 0
                                   && ItemDelivery.canAddAddress()
                                   ? () => ItemDelivery.addAddress() : null
                    initialValue: sheet.texts.ship_to_address
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChosen: i => {
                        const item = ItemDelivery.addressItems[i]
                        ItemDelivery.choose("ship_to_address", item.id)
                        addressBox.field.setValueAsTyped(item.text)
                    }
                }
                TranslatedText {
                    width: parent.width
                    key: "package_form_title"
                    font.weight: Font.DemiBold
                }
                DropdownField {
                    id: packagingBox
                    objectName: "actual_packaging_type_code"
                    width: parent.width
                    labelKey: "actual_packaging_type_code"
                    items: sheet.positions(ItemDelivery.packagingTypeItems)
                    itemText: i => ItemDelivery.packagingTypeItems[i].text
                    pickerHeight: sheet.windowHeight * 0.6
                    initialValue: sheet.texts.actual_packaging_type_code
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChosen: i => {
                        const item = ItemDelivery.packagingTypeItems[i]
                        ItemDelivery.choose("actual_packaging_type_code", item.id)
                        packagingBox.field.setValueAsTyped(item.text)
                    }
                }
                FieldRow {
                    AppTextField {
                        objectName: "actual_package_no"
                        labelKey: "actual_package_no"
                        initialValue: sheet.texts.actual_package_no
                        onChanged: value => ItemDelivery.setText("actual_package_no", value || "")
                    }
                    AppTextField {
                        objectName: "actual_package_quantity"
                        kind: "amount"
                        labelKey: "actual_package_quantity"
                        initialValue: sheet.texts.actual_package_quantity
                        validator: Rules.requiredText()
                        validatesWhileTyping: true
                        onChanged: value => ItemDelivery.setAmount("actual_package_quantity",
                                                                   value || "")
                    }
                }
                CollapsibleSectionHeader {
                    width: parent.width
                    titleKey: "measures_form_title"
                    expanded: sheet.measuresExpanded
                    onToggle: () => sheet.measuresExpanded = !sheet.measuresExpanded
                }
                Column {
                    width: parent.width
                    spacing: AppTheme.spaceM
                    visible: sheet.measuresExpanded
                    FieldRow {
                        AmountField { labelKey: "gross_weight_measure" }
                        AmountField { labelKey: "net_weight_measure" }
                    }
                    FieldRow {
                        AmountField { labelKey: "gross_volume_measure" }
                        AmountField { labelKey: "net_volume_measure" }
                    }
                }
                CollapsibleSectionHeader {
                    width: parent.width
                    titleKey: "handling_form_title"
                    expanded: sheet.handlingExpanded
                    onToggle: () => sheet.handlingExpanded = !sheet.handlingExpanded
                }
                Column {
                    width: parent.width
                    spacing: AppTheme.spaceM
                    visible: sheet.handlingExpanded
                    FieldRow {
                        AppTextField {
                            objectName: "handling_code"
                            labelKey: "handling_code"
                            initialValue: sheet.texts.handling_code
                            onChanged: value => ItemDelivery.setText("handling_code", value || "")
                        }
                        AppTextField {
                            objectName: "handling_instructions"
                            labelKey: "handling_instructions"
                            initialValue: sheet.texts.handling_instructions
                            onChanged: value => ItemDelivery.setText("handling_instructions",
                                                                     value || "")
                        }
                    }
                    FieldRow {
                        AmountField { labelKey: "total_transport_handling_quantity" }
                        AmountField { labelKey: "total_goods_item_quantity" }
                    }
                }
            }
            FieldRow {
                AppButton {
                    objectName: "deliveryFormCancel"
                    key: "cancel"
                    variant: AppButton.Outlined
                    onClicked: ItemDelivery.closeDeliveryForm()
                }
                AppButton {
                    id: mainButton
                    objectName: "deliveryFormSubmit"
                    key: ItemDelivery.isUpdateMode ? "update" : "add"
                    onClicked: ItemDelivery.submitDeliveryForm()
                }
            }
        }
    }
}
