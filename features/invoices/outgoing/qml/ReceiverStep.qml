import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The receiver of the invoice: the act search, what the chosen act carries (names, tax office,
// address, PK alias, country) and its delivery address. Names are typed only for a locked act.
Column {
    id: step
    objectName: "ReceiverStep"
    property FormHelper form
    property bool receiverSectionExpanded: true
    property bool deliverySectionExpanded: true
    spacing: AppTheme.spaceM

    readonly property var fields: InvoiceReceiver.fields
    readonly property bool locked: InvoiceReceiver.isSelectedActLocked
    readonly property bool abroad: InvoiceReceiver.isSelectedActAbroad
    readonly property int digits: taxNumber.text.length
    readonly property bool invoiceAddressOffered: InvoiceReceiver.invoiceAddressRows.length > 0
    readonly property bool hasAliases: InvoiceReceiver.aliasRows.length > 1

    function requiredWhen(condition) {
        return condition ? Rules.requiredText() : undefined
    }
    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }
    function pickAddress(delivery) {
        if (!InvoiceReceiver.hasSelectedAct || step.locked)
            return
        const rows = delivery ? InvoiceReceiver.deliveryAddressRows
                              : InvoiceReceiver.invoiceAddressRows
        Pickers.showSearchableListPicker(rows, Pickers.mapToStrings(rows, r => r.street),
            index => delivery ? InvoiceReceiver.pickDeliveryAddress(index)
                              : InvoiceReceiver.pickInvoiceAddress(index),
            r => r.street, {
                titleKey: delivery ? "receiver_delivery_address" : "receiver_address_info",
                // -1 while none is chosen: the wheel opens with its middle empty, and closing
                // it untouched chooses nothing.
                initialIndex: delivery ? InvoiceReceiver.selectedDeliveryAddressIndex()
                                       : InvoiceReceiver.selectedInvoiceAddressIndex(),
                onAdd: () => InvoiceReceiver.openAddressForm(delivery)
            })
    }

    component SectionHeader: Item {
        id: header
        property string titleKey
        property bool expanded: true
        signal toggled()
        width: step.width
        implicitHeight: Math.max(title.implicitHeight, toggle.implicitHeight)
        TranslatedText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            key: header.titleKey
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        AppIconButton {
            id: toggle
            objectName: header.titleKey + "_toggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: header.expanded ? Icons.glyph("expand_less") : Icons.glyph("expand_more")
            onClicked: header.toggled()
        }
    }

    // A new invoice starts in the search field, once the step is laid out.
    Timer {
        id: focusSearch
        interval: 0
        onTriggered: search.forceActiveFocus()
    }
    Component.onCompleted: {
        if (!OutgoingInvoices.isUpdateMode && !OutgoingInvoices.isRepeatMode)
            focusSearch.start()
    }

    Item {
        width: step.width
        implicitHeight: receiverHeader.implicitHeight
        SectionHeader {
            id: receiverHeader
            width: parent.width - clearButton.width
            titleKey: "receiver_form_title"
            expanded: step.receiverSectionExpanded
            onToggled: step.receiverSectionExpanded = !step.receiverSectionExpanded
        }
        AppIconButton {
            id: clearButton
            objectName: "receiverClear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("clear")
            onClicked: InvoiceReceiver.clear()
        }
    }
    Column {
        width: step.width
        spacing: AppTheme.spaceM
        visible: step.receiverSectionExpanded
        SearchField {
            id: search
            objectName: "receiverSearch"
            width: parent.width
            hintKey: "receiver_search_title"
            searchOnSubmit: true
            text: InvoiceReceiver.searchText
            onSearch: text => {
                search.focus = false
                InvoiceReceiver.submitSearch(text)
            }
        }
        TranslatedText {
            width: parent.width
            key: "receiver_search"
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
            wrapMode: Text.WordWrap
        }
        AppTextField {
            id: taxNumber
            width: parent.width
            labelKey: "vkntckn"
            readOnly: true
            validator: Rules.requiredText()
            initialValue: step.fields.act.vknTckn
            onTapped: InvoiceReceiver.tapTaxNumber()
            onChanged: value => step.fields.act.vknTckn = value ?? ""
        }
        FieldRow {
            visible: !step.locked
            AppTextField {
                labelKey: "name"
                enabled: false
                validator: step.requiredWhen(!step.locked && step.digits === 11)
                initialValue: step.fields.act.name
                onChanged: value => step.fields.act.name = value ?? ""
            }
            AppTextField {
                labelKey: "surname"
                enabled: false
                validator: step.requiredWhen(!step.locked && step.digits === 11)
                initialValue: step.fields.act.surname
                onChanged: value => step.fields.act.surname = value ?? ""
            }
        }
        AppTextField {
            visible: step.locked
            width: parent.width
            labelKey: "locked_act_full_name"
            validator: step.requiredWhen(step.locked)
            initialValue: step.fields.lockedName
            onChanged: value => step.fields.lockedName = value ?? ""
        }
        AppTextField {
            visible: !step.locked
            width: parent.width
            labelKey: "title"
            enabled: false
            validator: step.requiredWhen(!step.locked && step.digits === 10)
            initialValue: step.fields.act.title
            onChanged: value => step.fields.act.title = value ?? ""
        }
        AppTextField {
            visible: step.hasAliases
            width: parent.width
            labelKey: "receiver_pk"
            readOnly: true
            validator: step.requiredWhen(step.hasAliases)
            initialValue: step.fields.pkAlias
            onTapped: Modals.openSheet(Qt.resolvedUrl("ReceiverPkAliasSheet.qml"))
        }
        FieldRow {
            DropdownField {
                visible: step.locked || step.abroad
                labelKey: "country"
                items: step.indexed(InvoiceReceiver.countryTexts())
                itemText: item => item.text
                validator: step.requiredWhen(step.locked || step.abroad)
                initialValue: step.fields.country
                onChosen: item => InvoiceReceiver.pickCountry(item.i)
            }
            AppTextField {
                labelKey: "tax_office"
                enabled: step.locked
                initialValue: step.fields.act.taxOfficeName
                onChanged: value => step.fields.act.taxOfficeName = value ?? ""
            }
        }
        AppTextField {
            width: parent.width
            kind: "multiline"
            labelKey: "receiver_address_info"
            validator: step.requiredWhen(step.locked || !step.invoiceAddressOffered)
            initialValue: step.fields.invoiceAddress
            onTapped: if (step.invoiceAddressOffered) step.pickAddress(false)
            onChanged: value => step.fields.invoiceAddress = value ?? ""
            suffix: step.invoiceAddressOffered ? invoiceAddressButton : null
            Component {
                id: invoiceAddressButton
                AppIconButton {
                    objectName: "select_invoice_address"
                    Accessible.name: qsTr("select_invoice_address")
                    glyph: Icons.glyph("place")
                    onClicked: step.pickAddress(false)
                }
            }
        }
    }
    Column {
        visible: !step.locked && !step.abroad
        width: step.width
        spacing: AppTheme.spaceM
        SectionHeader {
            titleKey: "receiver_form_delivery_title"
            expanded: step.deliverySectionExpanded
            onToggled: step.deliverySectionExpanded = !step.deliverySectionExpanded
        }
        AppTextField {
            visible: step.deliverySectionExpanded
            width: parent.width
            kind: "multiline"
            labelKey: "receiver_delivery_address"
            readOnly: true
            initialValue: step.fields.deliveryAddress
            onTapped: step.pickAddress(true)
            suffix: Component {
                AppIconButton {
                    objectName: "select_delivery_address"
                    Accessible.name: qsTr("select_delivery_address")
                    glyph: Icons.glyph("place")
                    onClicked: step.pickAddress(true)
                }
            }
        }
    }
}
