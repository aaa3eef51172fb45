import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The seller of the incoming invoice: searched among the suppliers, or cleared; its tax
// number, names, title, tax office and the invoice address, each checked as it is typed.
Column {
    id: step
    objectName: "IncomingInvoicePartyStep"
    spacing: AppTheme.spaceM

    readonly property var buyer: IncomingInvoices.buyer
    readonly property int vknLength: step.buyer.vknTckn.length
    // The form's own message for the fields that are required only for some parties.
    readonly property var requiredField: Rules.required(qsTr("required_field"))

    SearchField {
        id: supplierSearch
        objectName: "supplierSearch"
        width: parent.width
        hintKey: "receiver_search_title"
        searchOnSubmit: true
        // The search goes to the picker: the box starts empty again.
        onSearch: text => {
            IncomingInvoices.searchSupplier(text)
            supplierSearch.clearText()
        }
    }
    TranslatedText {
        objectName: "supplierSearchHint"
        width: parent.width
        key: "supplier_search"
        // Read whole at the narrowest window: it wraps instead of being cut.
        wrapMode: Text.WordWrap
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }
    Item {
        width: parent.width
        height: clearButton.height
        TranslatedText {
            objectName: "supplierFormTitle"
            anchors.verticalCenter: parent.verticalCenter
            key: "supplier_form_title"
            font.weight: Font.DemiBold
        }
        AppIconButton {
            id: clearButton
            objectName: "clearSupplier"
            anchors.right: parent.right
            Accessible.name: qsTr("clear")
            glyph: Icons.glyph("clear")
            onClicked: {
                IncomingInvoices.clearBuyer()
                supplierSearch.clearText()
            }
        }
    }
    AppTextField {
        objectName: "supplierVkn"
        width: parent.width
        labelKey: "vkntckn"
        readOnly: true
        initialValue: step.buyer.vknTckn
        validator: Rules.requiredText()
        onTapped: IncomingInvoices.tapSupplierTaxNumber()
    }
    // Every party shows all four; a locked one has them typed for this invoice, the names only
    // for a person.
    FieldRow {
        AppTextField {
            labelKey: "name"
            enabled: IncomingInvoices.partyLocked && step.vknLength === 11
            validatesWhileTyping: true
            initialValue: step.buyer.name
            validator: step.vknLength === 11 ? step.requiredField : undefined
            onChanged: value => step.buyer.name = value || ""
        }
        AppTextField {
            labelKey: "surname"
            enabled: IncomingInvoices.partyLocked && step.vknLength === 11
            validatesWhileTyping: true
            initialValue: step.buyer.surname
            validator: step.vknLength === 11 ? step.requiredField : undefined
            onChanged: value => step.buyer.surname = value || ""
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "title"
        enabled: IncomingInvoices.partyLocked
        validatesWhileTyping: true
        initialValue: step.buyer.title
        validator: step.vknLength === 10 ? step.requiredField : undefined
        onChanged: value => step.buyer.title = value || ""
    }
    AppTextField {
        width: parent.width
        labelKey: "tax_office"
        enabled: IncomingInvoices.partyLocked
        validatesWhileTyping: true
        initialValue: step.buyer.taxOffice
        onChanged: value => step.buyer.taxOffice = value || ""
    }
    // Read again whenever the chosen supplier changes the shown fields.
    readonly property bool hasAddresses: {
        step.buyer.vknTckn
        step.buyer.receiverAddressInfo
        return IncomingInvoices.supplierAddressRows().length > 0
    }
    function pickAddress() {
        if (!step.hasAddresses || IncomingInvoices.partyLocked)
            return
        const rows = IncomingInvoices.supplierAddressRows()
        Pickers.showSearchableListPicker(rows, Pickers.mapToStrings(rows, r => r.text),
            index => IncomingInvoices.pickSupplierAddress(index), r => r.text, {
                titleKey: "receiver_address_info",
                initialIndex: Math.max(0, IncomingInvoices.supplierAddressIndex()),
                onAdd: () => IncomingInvoices.openSupplierAddressForm()
            })
    }
    AppTextField {
        objectName: "supplierAddress"
        width: parent.width
        kind: "multiline"
        minLines: 4
        maxLines: 8
        labelKey: "receiver_address_info"
        readOnly: step.hasAddresses
        validatesWhileTyping: true
        initialValue: step.buyer.receiverAddressInfo
        validator: IncomingInvoices.partyLocked || !step.hasAddresses ? step.requiredField
                                                                       : undefined
        onChanged: value => IncomingInvoices.typeAddress(value || "")
        suffix: step.hasAddresses ? addressButton : null
    }
    Component {
        id: addressButton
        AppIconButton {
            objectName: "select_invoice_address"
            glyph: Icons.glyph("location_on")
            onClicked: step.pickAddress()
        }
    }
}
