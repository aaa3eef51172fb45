import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The delivery detail of one invoice line: term, transport mode, ship-to address, packaging,
// and, folded away at first, the measures and the handling. The fields are bound both ways to
// the detail being edited; cancel keeps it, add or update hands it to the line.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "InvoiceItemDeliveryFormSheet"
    property bool measuresExpanded: false
    property bool handlingExpanded: false
    implicitHeight: Math.min(content.implicitHeight + 2 * AppTheme.spaceL,
                             sheet.windowHeight * 0.9)

    // The pickers are given the entries' positions as texts, so that entries with the same
    // text stay apart and a choice finds its very entry.
    function positions(list) { return list.map((entry, i) => String(i)) }

    component AmountField: AppTextField {
        id: amountField
        objectName: amountField.labelKey
        kind: "amount"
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
                        initialValue: ItemDelivery.deliveryTermText
                        validator: Rules.requiredText()
                        validatesWhileTyping: true
                        onChosen: i => ItemDelivery.deliveryTermId
                            = ItemDelivery.deliveryTermItems[i].id
                    }
                    DropdownField {
                        id: modeBox
                        objectName: "transport_mode"
                        labelKey: "transport_mode"
                        items: sheet.positions(ItemDelivery.transportModeItems)
                        itemText: i => ItemDelivery.transportModeItems[i].text
                        pickerHeight: sheet.windowHeight * 0.6
                        initialValue: ItemDelivery.transportModeText
                        validator: Rules.requiredText()
                        validatesWhileTyping: true
                        onChosen: i => ItemDelivery.transportModeId
                            = ItemDelivery.transportModeItems[i].id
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
                    initialValue: ItemDelivery.shipToAddressText
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChosen: i => ItemDelivery.shipToAddressId = ItemDelivery.addressItems[i].id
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
                    initialValue: ItemDelivery.packagingTypeText
                    validator: Rules.requiredText()
                    validatesWhileTyping: true
                    onChosen: i => ItemDelivery.packagingTypeId
                        = ItemDelivery.packagingTypeItems[i].id
                }
                FieldRow {
                    AppTextField {
                        objectName: "actual_package_no"
                        labelKey: "actual_package_no"
                        initialValue: ItemDelivery.packageNo
                        onChanged: value => ItemDelivery.packageNo = value || ""
                    }
                    AppTextField {
                        objectName: "actual_package_quantity"
                        kind: "amount"
                        labelKey: "actual_package_quantity"
                        initialValue: ItemDelivery.packageQuantityText
                        validator: Rules.requiredText()
                        validatesWhileTyping: true
                        onChanged: value => ItemDelivery.packageQuantityText = value || ""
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
                        AmountField {
                            labelKey: "gross_weight_measure"
                            initialValue: ItemDelivery.grossWeightText
                            onChanged: value => ItemDelivery.grossWeightText = value || ""
                        }
                        AmountField {
                            labelKey: "net_weight_measure"
                            initialValue: ItemDelivery.netWeightText
                            onChanged: value => ItemDelivery.netWeightText = value || ""
                        }
                    }
                    FieldRow {
                        AmountField {
                            labelKey: "gross_volume_measure"
                            initialValue: ItemDelivery.grossVolumeText
                            onChanged: value => ItemDelivery.grossVolumeText = value || ""
                        }
                        AmountField {
                            labelKey: "net_volume_measure"
                            initialValue: ItemDelivery.netVolumeText
                            onChanged: value => ItemDelivery.netVolumeText = value || ""
                        }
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
                            initialValue: ItemDelivery.handlingCode
                            onChanged: value => ItemDelivery.handlingCode = value || ""
                        }
                        AppTextField {
                            objectName: "handling_instructions"
                            labelKey: "handling_instructions"
                            initialValue: ItemDelivery.handlingInstructions
                            onChanged: value => ItemDelivery.handlingInstructions = value || ""
                        }
                    }
                    FieldRow {
                        AmountField {
                            labelKey: "total_transport_handling_quantity"
                            initialValue: ItemDelivery.transportHandlingQuantityText
                            onChanged: value => ItemDelivery.transportHandlingQuantityText
                                                = value || ""
                        }
                        AmountField {
                            labelKey: "total_goods_item_quantity"
                            initialValue: ItemDelivery.goodsItemQuantityText
                            onChanged: value => ItemDelivery.goodsItemQuantityText = value || ""
                        }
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
