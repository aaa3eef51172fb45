import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// A price definition in two steps: its name, dates and acts, saved when the user continues;
// then its stocks with their prices and discounts, saved when the form completes.
Rectangle {
    id: page
    objectName: "StockPriceDefinitionFormPage"
    color: AppTheme.surface

    FormHelper { id: definitionForm; name: "stock_price_definitions" }
    FormHelper { id: itemsForm; name: "stock_price_definitions_item_list" }

    Component {
        id: datePicker
        DatePickerSheet {}
    }

    MultiStepForm {
        id: steps
        anchors.fill: parent
        checkedSteps: [0]
        onComplete: () => PriceDefinitions.complete()

        FormStep {
            form: definitionForm
            index: 0
            leaveAction: 1
            onLeave: () => new Promise(resolve => PriceDefinitions.submitStep(resolve))
            content: Component {
                Flickable {
                    contentHeight: definitionColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: definitionColumn
                        helper: definitionForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        Timer { running: true; interval: 0; onTriggered: definitionForm.validate() }
                        Row {
                            width: parent.width
                            visible: PriceDefinitions.formDateLine.length > 0
                            spacing: AppTheme.spaceS
                            Text {
                                text: Icons.text("info")
                                font.family: Icons.family
                                font.pixelSize: AppTheme.fontTitle
                                color: AppTheme.accent
                            }
                            Text {
                                objectName: "formDateLine"
                                width: parent.width - AppTheme.iconL - parent.spacing
                                text: PriceDefinitions.formDateLine
                                wrapMode: Text.Wrap
                                color: AppTheme.ink
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                        TranslatedText {
                            width: parent.width
                            key: "stock_price_definitions"
                            font.weight: Font.DemiBold
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "name"
                            initialValue: PriceDefinitions.formName
                            validator: Rules.requiredText()
                            onChanged: value => {
                                PriceDefinitions.setName(value === null ? "" : value)
                                definitionForm.validate()
                            }
                            onSubmitted: steps.mainAction()
                        }
                        FieldRow {
                            AppTextField {
                                labelKey: "start_date"
                                readOnly: true
                                initialValue: PriceDefinitions.startDateText
                                onTapped: Modals.openSheet(datePicker, {
                                    earliest: new Date(1900, 0, 1),
                                    latest: PriceDefinitions.startLatest,
                                    initial: new Date(),
                                    onPicked: date => PriceDefinitions.pickStartDate(date)
                                })
                                suffix: Component {
                                    AppIconButton {
                                        objectName: "clear_start_date"
                                        glyph: Icons.glyph("clear")
                                        onClicked: PriceDefinitions.clearStartDate()
                                    }
                                }
                            }
                            AppTextField {
                                labelKey: "end_date"
                                readOnly: true
                                initialValue: PriceDefinitions.endDateText
                                onTapped: Modals.openSheet(datePicker, {
                                    earliest: PriceDefinitions.endEarliest,
                                    latest: new Date(2100, 11, 31, 23, 59, 59),
                                    initial: new Date(),
                                    onPicked: date => PriceDefinitions.pickEndDate(date)
                                })
                                suffix: Component {
                                    AppIconButton {
                                        objectName: "clear_end_date"
                                        glyph: Icons.glyph("clear")
                                        onClicked: PriceDefinitions.clearEndDate()
                                    }
                                }
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: actsColumn.implicitHeight + 2 * AppTheme.spaceM
                            radius: AppTheme.radiusM
                            border.width: 1
                            border.color: AppTheme.border
                            color: AppTheme.surface
                            Column {
                                id: actsColumn
                                x: AppTheme.spaceM
                                y: AppTheme.spaceM
                                width: parent.width - 2 * x
                                spacing: AppTheme.spaceS
                                Text {
                                    objectName: "formActInfo"
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: PriceDefinitions.actRows.length === 0
                                          ? qsTr("stock_price_definitions_act_empty")
                                          : qsTr("stock_price_definitions_act_info").replace(
                                                "@COUNT", PriceDefinitions.actRows.length)
                                    color: AppTheme.ink
                                    font.pixelSize: AppTheme.fontCaption
                                }
                                AppButton {
                                    objectName: "formAddAct"
                                    width: parent.width
                                    variant: AppButton.AccentOutlined
                                    key: "add_act"
                                    onClicked: PriceDefinitions.openFormActPicker()
                                }
                                Repeater {
                                    model: PriceDefinitions.actRows
                                    Item {
                                        id: actLine
                                        required property var modelData
                                        required property int index
                                        objectName: "formAct_" + index
                                        width: actsColumn.width
                                        height: Math.max(actName.implicitHeight, removeAct.height)
                                        Text {
                                            id: actName
                                            width: parent.width - removeAct.width - AppTheme.spaceS
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: actLine.modelData.legalName
                                            maximumLineCount: 2
                                            wrapMode: Text.Wrap
                                            elide: Text.ElideRight
                                            color: AppTheme.ink
                                            font.pixelSize: AppTheme.fontBody
                                        }
                                        AppTextButton {
                                            id: removeAct
                                            objectName: "remove_act_" + actLine.index
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            key: "remove_act"
                                            color: AppTheme.badge
                                            onClicked: PriceDefinitions.removeAct(actLine.modelData.id)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        FormStep {
            form: itemsForm
            index: 1
            content: Component {
                StockPriceItemsStep {}
            }
        }
    }
}
