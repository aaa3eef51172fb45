import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The receiver of the despatch: found by tax number or name, its identity and party address,
// and either a delivery address of its own or the party address used as the delivery address.
// Every field is required.
Column {
    id: step
    objectName: "OutgoingDespatchPartyStep"
    spacing: AppTheme.spaceM

    // The incoming form's party view model when that form shows the step: its party is the
    // sender.
    property var viewModel: OutgoingDespatchPartyViewModel
    // The party's title: the receiver's here, the sender's on the incoming form.
    property string titleKey: "despatch_party_form_title"
    property string searchHintKey: "receiver_search"

    readonly property var party: step.viewModel.partyForm
    readonly property var delivery: step.viewModel.deliveryForm
    readonly property bool person: (step.party.actVknTckn || "").length === 11
    readonly property bool separateDelivery: !step.viewModel.usePartyAddressAsDelivery

    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }
    function pickAddress(forDelivery) {
        const texts = step.viewModel.addressTexts
        Pickers.showSearchableListPicker(step.indexed(texts), texts,
            index => step.viewModel.chooseActAddress(index, forDelivery),
            item => item.text, { titleKey: "receiver_address_info", searchThreshold: 0,
                                 onAdd: () => step.viewModel.addActAddress(forDelivery) })
    }

    component TitleRow: Item {
        id: titleRow
        property string titleKey
        property int glyph: 0
        signal pressed()
        width: step.width
        implicitHeight: Math.max(title.implicitHeight, button.implicitHeight)
        TranslatedText {
            id: title
            objectName: titleRow.titleKey + "_text"
            anchors.verticalCenter: parent.verticalCenter
            key: titleRow.titleKey
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        AppIconButton {
            id: button
            objectName: titleRow.titleKey + "_button"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: titleRow.glyph
            onClicked: titleRow.pressed()
        }
    }

    TitleRow {
        titleKey: step.titleKey
        glyph: Icons.glyph("clear")
        onPressed: step.viewModel.clearSelectedAct()
    }
    SearchField {
        id: search
        objectName: "receiverSearch"
        width: parent.width
        hintKey: "receiver_search_title"
        searchOnSubmit: true
        onSearch: text => {
            search.focus = false
            step.viewModel.searchReceiver(text)
        }
    }
    TranslatedText {
        objectName: "partySearchHint"
        width: parent.width
        key: step.searchHintKey
        wrapMode: Text.WordWrap
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }
    AppTextField {
        width: parent.width
        labelKey: "vkntckn"
        kind: "taxNumber"
        initialValue: step.party.actVknTckn
        validator: Rules.requiredText()
        onChanged: value => step.party.actVknTckn = value
    }
    FieldRow {
        visible: step.person
        AppTextField {
            labelKey: "first_name"
            initialValue: step.party.personFirstName
            validator: step.person ? Rules.requiredText() : undefined
            onChanged: value => step.party.personFirstName = value
        }
        AppTextField {
            labelKey: "last_name"
            initialValue: step.party.personLastName
            validator: step.person ? Rules.requiredText() : undefined
            onChanged: value => step.party.personLastName = value
        }
    }
    AppTextField {
        visible: !step.person
        width: parent.width
        labelKey: "full_name"
        initialValue: step.party.actName
        validator: step.person ? undefined : Rules.requiredText()
        onChanged: value => step.party.actName = value
    }
    AppTextField {
        width: parent.width
        labelKey: "tax_office"
        initialValue: step.party.actTaxOfficeName
        validator: Rules.requiredText()
        onChanged: value => step.party.actTaxOfficeName = value
    }

    TitleRow {
        titleKey: "despatch_party_address_form_title"
        glyph: Icons.glyph("add")
        onPressed: step.pickAddress(false)
    }
    DropdownField {
        width: parent.width
        labelKey: "party_country"
        items: step.indexed(step.viewModel.countryTexts())
        itemText: item => item.text
        initialValue: step.viewModel.partyCountryText
        initialIndexOf: items => items.findIndex(item => item.text === step.viewModel.partyCountryText)
        validator: Rules.requiredText()
        onChosen: item => step.viewModel.choosePartyCountry(item.i)
    }
    FieldRow {
        DropdownField {
            labelKey: "party_city"
            items: { step.viewModel.partyCountryText
                     return step.indexed(step.viewModel.cityTexts()) }
            itemText: item => item.text
            initialValue: step.viewModel.partyCityText
            initialIndexOf: items => items.findIndex(item => item.text === step.viewModel.partyCityText)
            validator: Rules.requiredText()
            onChosen: item => step.viewModel.choosePartyCity(item.i)
        }
        AppTextField {
            labelKey: "party_district"
            initialValue: step.party.districtOther
            validator: Rules.requiredText()
            onChanged: value => step.party.districtOther = value
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "party_postal_zone"
        initialValue: step.party.postalZone
        validator: Rules.requiredText()
        onChanged: value => step.party.postalZone = value
    }
    AppTextField {
        width: parent.width
        kind: "multiline"
        labelKey: "party_open_address"
        initialValue: step.party.street
        validator: Rules.requiredText()
        onChanged: value => step.party.street = value
    }
    LabeledSwitchTile {
        objectName: "useSameAddressSwitch"
        width: parent.width
        labelKey: "use_same_address_as_party_address"
        value: step.viewModel.usePartyAddressAsDelivery
        onChanged: step.viewModel.toggleUsePartyAddressAsDelivery()
    }

    Column {
        width: parent.width
        spacing: AppTheme.spaceM
        visible: step.separateDelivery
        TitleRow {
            titleKey: "despatch_delivery_form_title"
            glyph: Icons.glyph("add")
            onPressed: step.pickAddress(true)
        }
        DropdownField {
            width: parent.width
            labelKey: "delivery_country"
            items: step.indexed(step.viewModel.countryTexts())
            itemText: item => item.text
            initialValue: step.viewModel.deliveryCountryText
            initialIndexOf: items => items.findIndex(item => item.text === step.viewModel.deliveryCountryText)
            validator: step.separateDelivery ? Rules.requiredText() : undefined
            onChosen: item => step.viewModel.chooseDeliveryCountry(item.i)
        }
        FieldRow {
            DropdownField {
                labelKey: "delivery_city"
                items: { step.viewModel.deliveryCountryText
                         return step.indexed(step.viewModel.cityTexts()) }
                itemText: item => item.text
                initialValue: step.viewModel.deliveryCityText
                initialIndexOf: items => items.findIndex(item => item.text === step.viewModel.deliveryCityText)
                validator: step.separateDelivery ? Rules.requiredText() : undefined
                onChosen: item => step.viewModel.chooseDeliveryCity(item.i)
            }
            AppTextField {
                labelKey: "delivery_district"
                initialValue: step.delivery.districtOther
                validator: step.separateDelivery ? Rules.requiredText() : undefined
                onChanged: value => step.delivery.districtOther = value
            }
        }
        AppTextField {
            width: parent.width
            labelKey: "delivery_postal_zone"
            initialValue: step.delivery.postalZone
            validator: step.separateDelivery ? Rules.requiredText() : undefined
            onChanged: value => step.delivery.postalZone = value
        }
        AppTextField {
            width: parent.width
            kind: "multiline"
            labelKey: "delivery_open_address"
            initialValue: step.delivery.street
            validator: step.separateDelivery ? Rules.requiredText() : undefined
            onChanged: value => step.delivery.street = value
        }
    }
}
