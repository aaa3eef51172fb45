import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A stored schema in two steps: its header (name, currency and rate, template, type, note),
// saved when the user continues; then its item templates, read only.
Rectangle {
    id: page
    objectName: "InvoiceSchemaFormPage"
    color: AppTheme.surface

    FormHelper { id: schemaForm; name: "schema_information" }
    FormHelper { id: itemsForm; name: "schema_item_information" }

    function itemWith(items, key, value) {
        for (const item of items)
            if (String(item[key]) === String(value))
                return item
        return undefined
    }

    Component {
        id: rateSheet
        CurrencyRateSheet {}
    }

    MultiStepForm {
        id: steps
        anchors.fill: parent
        checkedSteps: [0]
        onComplete: () => Navigator.pop()

        FormStep {
            form: schemaForm
            index: 0
            leaveAction: 1
            onLeave: () => new Promise(resolve => InvoiceSchemas.submitForm(resolve, page))
            content: Component {
                Flickable {
                    contentHeight: schemaColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: schemaColumn
                        helper: schemaForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        TranslatedText {
                            width: parent.width
                            key: "schema_information"
                            font.weight: Font.DemiBold
                        }
                        AppTextField {
                            objectName: "schemaFormName"
                            width: parent.width
                            labelKey: "name"
                            initialValue: InvoiceSchemas.form.name
                            validator: InvoiceSchemas.form.rule("name")
                            onChanged: value => InvoiceSchemas.form.name = value || ""
                            onSubmitted: steps.mainAction()
                        }
                        DropdownField {
                            objectName: "schemaFormCurrency"
                            width: parent.width
                            labelKey: "currency"
                            items: InvoiceSchemas.currencyOptions()
                            itemText: item => item.name
                            selectedValue: page.itemWith(items, "id", InvoiceSchemas.form.currencyExhangeId)
                            onChosen: item => InvoiceSchemas.chooseCurrencyId(item.id)
                        }
                        AppTextField {
                            objectName: "schemaFormRate"
                            visible: InvoiceSchemas.showsExchangeRate
                            width: parent.width
                            labelKey: "currency_exchange"
                            readOnly: true
                            initialValue: InvoiceSchemas.currencyExchangeText
                            validator: InvoiceSchemas.showsExchangeRate ? Rules.requiredText() : undefined
                            suffix: Component {
                                AppIconButton {
                                    objectName: "select_currency_exchange_rate"
                                    glyph: Icons.glyph("swap_horiz")
                                    onClicked: Modals.openSheet(rateSheet, {
                                        rates: InvoiceSchemas.currencyRates(),
                                        currencyId: Number(InvoiceSchemas.form.currencyExhangeId),
                                        onSelect: rate => {
                                            InvoiceSchemas.pickExchangeRate(rate)
                                            Modals.closeTop()
                                        }
                                    })
                                }
                            }
                        }
                        FieldRow {
                            DropdownField {
                                objectName: "schemaFormTemplate"
                                labelKey: "invoice_doc_no_template"
                                items: InvoiceSchemas.templateOptions()
                                itemText: item => item.name
                                selectedValue: page.itemWith(items, "id", InvoiceSchemas.form.companyTemplateId)
                                onChosen: item => InvoiceSchemas.form.companyTemplateId = item.id
                            }
                            DropdownField {
                                objectName: "schemaFormType"
                                labelKey: "invoice_type"
                                items: InvoiceSchemas.typeOptions()
                                itemText: item => item.name
                                selectedValue: page.itemWith(items, "value", InvoiceSchemas.form.type)
                                onChosen: item => InvoiceSchemas.form.type = item.value
                            }
                        }
                        AppTextField {
                            objectName: "schemaFormNote"
                            width: parent.width
                            kind: "multiline"
                            labelKey: "invoice_note"
                            initialValue: InvoiceSchemas.form.note
                            onChanged: value => InvoiceSchemas.form.note = value || ""
                        }
                    }
                }
            }
        }
        FormStep {
            form: itemsForm
            index: 1
            leaveAction: 0
            content: Component {
                Item {
                    Item {
                        id: itemsHeader
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        height: Math.max(itemsTitle.implicitHeight, counter.height)
                        TranslatedText {
                            id: itemsTitle
                            anchors.verticalCenter: parent.verticalCenter
                            key: "schema_item_information"
                            font.weight: Font.DemiBold
                        }
                        Rectangle {
                            id: counter
                            objectName: "schemaItemCount"
                            anchors.right: parent.right
                            visible: InvoiceSchemas.itemRows.length > 0
                            radius: AppTheme.radiusM
                            border.color: AppTheme.border
                            width: counterText.implicitWidth + AppTheme.spaceM
                            height: counterText.implicitHeight + AppTheme.spaceXs
                            Text {
                                id: counterText
                                anchors.centerIn: parent
                                text: qsTr("product_and_services_item_count").replace("@COUNT", InvoiceSchemas.itemRows.length)
                                color: AppTheme.ink
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                    }
                    ListView {
                        objectName: "schemaItems"
                        anchors.top: itemsHeader.bottom
                        anchors.topMargin: AppTheme.spaceM
                        anchors.bottom: parent.bottom
                        width: parent.width
                        clip: true
                        spacing: AppTheme.spaceS
                        model: InvoiceSchemas.itemRows
                        delegate: PressScaleButton {
                            id: card
                            required property int index
                            required property var modelData
                            objectName: "schemaItem_" + index
                            x: AppTheme.spaceL
                            width: ListView.view.width - 2 * x
                            height: cardBody.implicitHeight + 2 * AppTheme.spaceM
                            Rectangle {
                                anchors.fill: parent
                                radius: AppTheme.radiusL
                                border.color: AppTheme.border
                                color: AppTheme.surface
                            }
                            Column {
                                id: cardBody
                                x: AppTheme.spaceM
                                y: AppTheme.spaceM
                                width: parent.width - 2 * x - price.width
                                spacing: AppTheme.spaceXxs
                                Text {
                                    width: parent.width
                                    text: card.modelData.name
                                    maximumLineCount: 2
                                    wrapMode: Text.WordWrap
                                    elide: Text.ElideRight
                                    color: AppTheme.ink
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    text: card.modelData.line
                                    color: AppTheme.secondaryText
                                    font.pixelSize: AppTheme.fontCaption
                                }
                            }
                            AmountText {
                                id: price
                                anchors.right: parent.right
                                anchors.rightMargin: AppTheme.spaceM
                                anchors.verticalCenter: parent.verticalCenter
                                amount: card.modelData.unitPrice
                                symbol: card.modelData.symbol
                                pixelSize: AppTheme.fontLead
                            }
                        }
                    }
                }
            }
        }
    }
}
