import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A new invoice from a schema: the receiver, chosen among those the schema's scenario allows,
// and the schema's items with their quantity and unit price still open; save posts the draft.
Rectangle {
    id: page
    objectName: "InvoiceSchemaInvoiceFormPage"
    color: AppTheme.surface

    FormHelper { id: helper; name: "invoice_schema_invoice_form" }

    component Caption: Column {
        property string titleKey
        property string textKey
        width: parent.width
        spacing: AppTheme.spaceXxs
        TranslatedText {
            width: parent.width
            key: parent.titleKey
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        TranslatedText {
            width: parent.width
            key: parent.textKey
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "invoice_schema_invoice_form"
    }
    RequiredFieldsForm {
        id: frame
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: helper
        onSave: InvoiceFromSchema.save(page)
        AppForm {
            helper: helper
            mainAction: frame.mainAction
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: frame.width - 2 * x
            spacing: AppTheme.spaceM
            Caption { titleKey: "invoice_schema_invoice_form"; textKey: "invoice_schema_invoice_form_desc" }
            SearchField {
                objectName: "receiverSearch"
                width: parent.width
                hintKey: "receiver_search_title"
                text: InvoiceFromSchema.searchText
                onSearch: text => {
                    InvoiceFromSchema.search(text)
                    InvoiceFromSchema.showEligibleActPicker()
                }
            }
            TranslatedText {
                width: parent.width
                key: "receiver_search"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Caption { titleKey: "selected_receiver"; textKey: "selected_receiver_desc" }
            Rectangle {
                id: receiverCard
                objectName: "receiverCard"
                readonly property var act: InvoiceFromSchema.receiver
                readonly property bool chosen: act.vknTckn !== undefined
                width: parent.width
                height: receiverBody.implicitHeight + 2 * AppTheme.spaceM
                radius: AppTheme.radiusL
                border.color: AppTheme.border
                color: AppTheme.surface
                Row {
                    id: receiverBody
                    x: AppTheme.spaceM
                    y: AppTheme.spaceM
                    width: parent.width - 2 * x
                    spacing: AppTheme.spaceM
                    Text {
                        id: receiverIcon
                        anchors.verticalCenter: parent.verticalCenter
                        text: Icons.text(receiverCard.chosen ? "person" : "person_add")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.iconM
                        color: AppTheme.primary
                    }
                    TranslatedText {
                        visible: !receiverCard.chosen
                        anchors.verticalCenter: parent.verticalCenter
                        key: "select_receiver"
                        color: AppTheme.secondaryText
                    }
                    Column {
                        visible: receiverCard.chosen
                        width: parent.width - receiverIcon.width - clearButton.width - 2 * AppTheme.spaceM
                        spacing: AppTheme.spaceXxs
                        Text {
                            visible: !InvoiceFromSchema.isSelectedActLocked
                            width: parent.width
                            text: receiverCard.act.legalName || ""
                            wrapMode: Text.WordWrap
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        AppTextField {
                            objectName: "locked_act_full_name"
                            visible: InvoiceFromSchema.isSelectedActLocked
                            width: parent.width
                            labelKey: "locked_act_full_name"
                            initialValue: receiverCard.act.legalName || ""
                            validator: InvoiceFromSchema.isSelectedActLocked ? Rules.requiredText() : undefined
                            validatesWhileTyping: true
                            onChanged: value => InvoiceFromSchema.setLockedActName(value || "")
                        }
                        Text {
                            text: receiverCard.act.vknTckn || ""
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                    AppIconButton {
                        id: clearButton
                        objectName: "clearReceiver"
                        visible: receiverCard.chosen
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("close")
                        onClicked: InvoiceFromSchema.clearReceiver()
                    }
                }
                TapArea {
                    anchors.fill: parent
                    enabled: !receiverCard.chosen
                    onTapped: InvoiceFromSchema.showEligibleActPicker()
                }
            }
            Caption { titleKey: "schema_item_information"; textKey: "schema_item_information_desc" }
            Repeater {
                model: InvoiceFromSchema.itemCount
                delegate: Rectangle {
                    id: card
                    required property int index
                    readonly property var item: {
                        InvoiceFromSchema.itemsRevision
                        return InvoiceFromSchema.itemCard(index)
                    }
                    objectName: "schemaInvoiceItem_" + index
                    width: parent.width
                    height: cardBody.implicitHeight + 2 * AppTheme.spaceM
                    radius: AppTheme.radiusL
                    border.color: AppTheme.border
                    color: AppTheme.surface
                    Column {
                        id: cardBody
                        x: AppTheme.spaceM
                        y: AppTheme.spaceM
                        width: parent.width - 2 * x
                        spacing: AppTheme.spaceXs
                        Item {
                            width: parent.width
                            height: Math.max(itemName.implicitHeight, itemHeader.implicitHeight)
                            Text {
                                id: itemName
                                width: parent.width - itemHeader.implicitWidth - AppTheme.spaceS
                                text: card.item.name || ""
                                maximumLineCount: 2
                                wrapMode: Text.WordWrap
                                elide: Text.ElideRight
                                color: AppTheme.ink
                                font.weight: Font.DemiBold
                            }
                            Text {
                                id: itemHeader
                                objectName: "itemHeader"
                                anchors.right: parent.right
                                text: card.item.header || ""
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                        Repeater {
                            model: card.item.lines || []
                            delegate: Text {
                                required property string modelData
                                text: modelData
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                        Text {
                            visible: card.item.tevkifatTitle !== undefined
                            text: (card.item.tevkifatTitle || "") + "\n" + (card.item.tevkifatText || "")
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                        Text {
                            visible: card.item.exemptTitle !== undefined
                            text: (card.item.exemptTitle || "") + "\n" + (card.item.exemptText || "")
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                        FieldRow {
                            AppTextField {
                                objectName: "itemQuantity"
                                kind: "quantity"
                                labelText: card.item.quantityLabel || ""
                                initialValue: card.item.quantityText || ""
                                onChanged: value => InvoiceFromSchema.setItemQuantity(card.index, value || "")
                            }
                            AppTextField {
                                objectName: "itemUnitPrice"
                                kind: "money"
                                labelKey: "unit_price"
                                initialValue: card.item.unitPriceText || ""
                                onChanged: value => InvoiceFromSchema.setItemUnitPrice(card.index, value || "")
                            }
                        }
                        AmountText {
                            objectName: "itemTotal"
                            anchors.horizontalCenter: parent.horizontalCenter
                            amount: card.item.total || 0
                            symbol: card.item.symbol || ""
                            pixelSize: AppTheme.fontLead
                        }
                    }
                }
            }
        }
    }
}
