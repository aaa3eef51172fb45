import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One shipment stage: its transport type, name and identifier, and its drivers (one at least);
// apply keeps it, or saves it when the despatch has an id. Cancel only closes.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DespatchShipmentFormSheet"
    windowShare: 0.85

    readonly property var stage: OutgoingDespatchShipmentViewModel.shipmentForm

    FormHelper { id: form; name: "shipment_form"; checksWhileEditing: true }

    function apply() {
        if (!form.validate()) {
            Messages.showErrorText(qsTr("required_fields_error"))
            return
        }
        OutgoingDespatchShipmentViewModel.apply()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: parent.width - 2 * x
            spacing: AppTheme.spaceM
            TranslatedText {
                width: parent.width
                key: "despatch_shipment_form_title"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            AppForm {
                helper: form
                width: parent.width
                mainAction: () => sheet.apply()
                DropdownField {
                    width: parent.width
                    labelKey: "despatch_shipment_type"
                    items: OutgoingDespatchShipmentViewModel.typeChoices
                    itemText: item => qsTr(item.key)
                    initialValue: OutgoingDespatchShipmentViewModel.typeKey.length > 0
                                  ? qsTr(OutgoingDespatchShipmentViewModel.typeKey) : ""
                    validator: Rules.requiredText()
                    onChosen: item => OutgoingDespatchShipmentViewModel.chooseType(item.value)
                }
                FieldRow {
                    AppTextField {
                        labelKey: "despatch_shipment_name"
                        initialValue: sheet.stage.name
                        onChanged: value => sheet.stage.name = value
                    }
                    AppTextField {
                        labelKey: "despatch_shipment_identifier"
                        initialValue: sheet.stage.identifier
                        validator: sheet.stage.rule("identifier")
                        onChanged: value => sheet.stage.identifier = value
                    }
                }
            }
            Item {
                width: parent.width
                implicitHeight: Math.max(driverTitle.implicitHeight, driverAdd.implicitHeight)
                TranslatedText {
                    id: driverTitle
                    anchors.verticalCenter: parent.verticalCenter
                    key: "despatch_shipment_driver_form_title"
                    font.pixelSize: AppTheme.fontLead
                    font.weight: Font.DemiBold
                }
                AppIconButton {
                    id: driverAdd
                    objectName: "driverAdd"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.glyph("person_add")
                    onClicked: OutgoingDespatchShipmentViewModel.showDriverForm(-1)
                }
            }
            TranslatedText {
                objectName: "driverListEmpty"
                visible: OutgoingDespatchShipmentViewModel.driverCount === 0
                width: parent.width
                key: "despatch_shipment_driver_list_empty"
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Repeater {
                model: OutgoingDespatchShipmentViewModel.driverRows
                delegate: Rectangle {
                    id: driverRow
                    required property var modelData
                    required property int index
                    objectName: "driverRow_" + index
                    width: column.width
                    height: driverTexts.implicitHeight + 2 * AppTheme.spaceS
                    radius: AppTheme.radiusM
                    border.width: 1
                    border.color: AppTheme.divider
                    color: AppTheme.surface
                    Column {
                        id: driverTexts
                        x: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - driverButtons.width - AppTheme.spaceM
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: driverRow.modelData.name
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            text: driverRow.modelData.vknTckn
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                    Row {
                        id: driverButtons
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        AppIconButton {
                            objectName: "driverEdit_" + driverRow.index
                            glyph: Icons.glyph("edit")
                            onClicked: OutgoingDespatchShipmentViewModel.showDriverForm(driverRow.modelData.index)
                        }
                        AppIconButton {
                            objectName: "driverDelete_" + driverRow.index
                            glyph: Icons.glyph("delete")
                            onClicked: OutgoingDespatchShipmentViewModel.removeDriver(driverRow.modelData.index)
                        }
                    }
                }
            }
            FieldRow {
                AppButton {
                    objectName: "shipmentCancel"
                    variant: AppButton.Outlined
                    key: "cancel"
                    onClicked: Modals.closeTop()
                }
                AppButton {
                    id: mainButton
                    objectName: "shipmentApply"
                    key: "apply"
                    onClicked: sheet.apply()
                }
            }
        }
    }
}
