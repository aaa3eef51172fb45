import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// A new connection or an edit of one: the marketplace switch (new ones only), the name, the
// chosen marketplace's credentials (secrets hidden while typed), the document-number templates
// and the notification switch. "apply" checks the credentials with the marketplace, then saves.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "MarketplaceConfFormSheet"
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL, sheet.windowHeight * 0.9)

    readonly property var conf: MarketplaceViewModel.confForm
    readonly property var trendyol: MarketplaceViewModel.trendyolForm
    readonly property var hepsiBurada: MarketplaceViewModel.hepsiBuradaForm
    readonly property bool isTrendyol: MarketplaceViewModel.isTrendyolSelected

    function textOf(items, id) {
        for (const item of items)
            if (item.id === id)
                return item.text
        return ""
    }
    function apply() {
        confForm.validate()
        MarketplaceViewModel.submitConf(sheet)
    }

    FormHelper { id: confForm; name: "marketplace_conf" }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: sheet.width - 2 * x
            spacing: AppTheme.spaceM

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, headerLogo.implicitHeight)
                Column {
                    id: title
                    width: parent.width - (headerLogo.visible ? headerLogo.width : 0)
                           - (questionRow.visible ? questionRow.width + AppTheme.spaceS : 0)
                    spacing: AppTheme.spaceXs
                    TranslatedText {
                        objectName: "confFormTitle"
                        width: parent.width
                        key: MarketplaceViewModel.noConnection
                             ? "no_marketplace_conf"
                             : (MarketplaceViewModel.isUpdateMode ? "update_marketplace_conf"
                                                                  : "add_marketplace_conf")
                        font.pixelSize: AppTheme.fontTitle
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                    }
                    TranslatedText {
                        width: parent.width
                        visible: MarketplaceViewModel.noConnection
                        key: "no_marketplace_conf_desc"
                        wrapMode: Text.WordWrap
                        color: AppTheme.secondaryText
                    }
                }
                MarketplaceLogo {
                    id: headerLogo
                    anchors.right: parent.right
                    visible: MarketplaceViewModel.isUpdateMode
                    name: sheet.isTrendyol ? "trendyol" : "hepsiburada"
                }
                // Offered beside the first connection's header; it opens nothing yet.
                Row {
                    id: questionRow
                    objectName: "confQuestion"
                    anchors.right: parent.right
                    visible: MarketplaceViewModel.noConnection
                    spacing: AppTheme.spaceXxs
                    AppIconButton {
                        objectName: "confQuestionButton"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("live_help")
                        color: AppTheme.secondaryText
                    }
                    TranslatedText {
                        anchors.verticalCenter: parent.verticalCenter
                        key: "question"
                        font.pixelSize: AppTheme.fontCaption
                        color: AppTheme.secondaryText
                    }
                }
            }
            Row {
                objectName: "confMarketplaceSwitch"
                width: parent.width
                visible: !MarketplaceViewModel.isUpdateMode
                Repeater {
                    model: [
                        { name: "trendyol", ticked: MarketplaceViewModel.isTrendyolSelected },
                        { name: "hepsiburada", ticked: MarketplaceViewModel.isHepsiBuradaSelected }
                    ]
                    delegate: Item {
                        id: choice
                        required property var modelData
                        width: column.width / 2
                        height: AppTheme.controlHeight
                        TapArea {
                            objectName: "confChoice_" + choice.modelData.name
                            anchors.fill: parent
                            onTapped: MarketplaceViewModel.switchMarketplace()
                        }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: AppTheme.spaceXs
                            AppIconButton {
                                anchors.verticalCenter: parent.verticalCenter
                                unthrottled: true
                                glyph: choice.modelData.ticked ? Icons.glyph("check_box")
                                                               : Icons.glyph("check_box_outline_blank")
                                color: choice.modelData.ticked ? AppTheme.primary : AppTheme.inactive
                                onClicked: MarketplaceViewModel.switchMarketplace()
                            }
                            MarketplaceLogo {
                                anchors.verticalCenter: parent.verticalCenter
                                name: choice.modelData.name
                            }
                        }
                    }
                }
            }
            AppForm {
                helper: confForm
                width: parent.width
                AppTextField {
                    objectName: "confName"
                    width: parent.width
                    labelKey: "conf_name"
                    initialValue: sheet.conf.name
                    validator: sheet.conf.rule("name")
                    onChanged: value => sheet.conf.name = value || ""
                }
                AppTextField {
                    objectName: "confSupplierId"
                    width: parent.width
                    visible: sheet.isTrendyol
                    kind: "integer"
                    labelKey: "conf_supplier_id"
                    // As text both ways: a JavaScript number would round a long id.
                    initialValue: MarketplaceViewModel.supplierIdText
                    validator: sheet.isTrendyol ? Rules.requiredText() : undefined
                    onChanged: value => MarketplaceViewModel.supplierIdText = value || ""
                }
                FieldRow {
                    visible: sheet.isTrendyol
                    spacing: AppTheme.spaceM
                    AppTextField {
                        objectName: "confApiKey"
                        labelKey: "conf_api_key"
                        initialValue: sheet.trendyol.apiKey
                        validator: sheet.isTrendyol ? sheet.trendyol.rule("apiKey") : undefined
                        onChanged: value => sheet.trendyol.apiKey = value || ""
                    }
                    AppTextField {
                        objectName: "confApiSecret"
                        labelKey: "conf_api_secret"
                        kind: "password"
                        initialValue: sheet.trendyol.apiSecretKey
                        validator: sheet.isTrendyol ? sheet.trendyol.rule("apiSecretKey") : undefined
                        onChanged: value => sheet.trendyol.apiSecretKey = value || ""
                    }
                }
                FieldRow {
                    visible: !sheet.isTrendyol
                    spacing: AppTheme.spaceM
                    AppTextField {
                        objectName: "confMerchantId"
                        labelKey: "conf_merchant_id"
                        initialValue: sheet.hepsiBurada.merchantId
                        validator: sheet.isTrendyol ? undefined : sheet.hepsiBurada.rule("merchantId")
                        onChanged: value => sheet.hepsiBurada.merchantId = value || ""
                    }
                    AppTextField {
                        objectName: "confServiceKey"
                        labelKey: "conf_service_key"
                        kind: "password"
                        initialValue: sheet.hepsiBurada.password
                        validator: sheet.isTrendyol ? undefined : sheet.hepsiBurada.rule("password")
                        onChanged: value => sheet.hepsiBurada.password = value || ""
                    }
                }
                FieldRow {
                    spacing: AppTheme.spaceM
                    visible: MarketplaceViewModel.eArchiveTemplates.length > 0
                             || MarketplaceViewModel.eInvoiceTemplates.length > 0
                    DropdownField {
                        objectName: "confEArchiveTemplate"
                        visible: MarketplaceViewModel.eArchiveTemplates.length > 0
                        labelKey: "conf_doc_no_e_archive_template"
                        items: MarketplaceViewModel.eArchiveTemplates
                        itemText: item => item.text
                        initialValue: sheet.textOf(items, sheet.conf.companyEArchiveDocTemplateId)
                        validator: visible ? Rules.requiredText() : undefined
                        onChosen: item => sheet.conf.companyEArchiveDocTemplateId = item.id
                    }
                    DropdownField {
                        objectName: "confEInvoiceTemplate"
                        visible: MarketplaceViewModel.eInvoiceTemplates.length > 0
                        labelKey: "conf_doc_no_e_invoice_template"
                        items: MarketplaceViewModel.eInvoiceTemplates
                        itemText: item => item.text
                        initialValue: sheet.textOf(items, sheet.conf.companyEInvoiceDocTemplateId)
                        validator: visible ? Rules.requiredText() : undefined
                        onChosen: item => sheet.conf.companyEInvoiceDocTemplateId = item.id
                    }
                }
            }
            LabeledSwitchTile {
                objectName: "confNotify"
                width: parent.width
                labelKey: "conf_send_notifications"
                value: sheet.conf.notifyAfterOrderImport === true
                onChanged: value => sheet.conf.notifyAfterOrderImport = value
            }
            FieldRow {
                spacing: AppTheme.spaceM
                AppButton {
                    objectName: "confCancel"
                    variant: AppButton.Outlined
                    key: "cancel"
                    onClicked: Modals.closeTop()
                }
                AppButton {
                    id: mainButton
                    objectName: "confApply"
                    key: "apply"
                    onClicked: sheet.apply()
                }
            }
        }
    }
}
