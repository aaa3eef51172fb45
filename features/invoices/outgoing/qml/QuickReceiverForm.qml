import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts
import Brantel.Invoices

// A new receiver typed on the spot: its tax number (looked up in the registry), identity,
// country and city, currency, tax office, act type, scenario, contact and address.
Column {
    id: body
    objectName: "QuickReceiverForm"
    spacing: AppTheme.spaceM

    readonly property ActForm act: QuickReceiver.form
    readonly property int digits: act.vknTckn.length

    function requiredFor(length) {
        return body.digits === length ? Rules.requiredText() : undefined
    }
    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }

    TranslatedText {
        width: parent.width
        key: "quick_act_form_title"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    FocusScope {
        id: taxNumberScope
        width: parent.width
        height: taxNumber.implicitHeight
        function lookUp() {
            QuickReceiver.lookUp(taxNumber.text)
        }
        // Leaving the field looks up only a number not checked yet.
        onActiveFocusChanged: if (!activeFocus) QuickReceiver.leaveTaxNumber()
        // Enter in the tax number looks it up instead of saving the form.
        readonly property var mainAction: () => lookUp()
        Row {
            spacing: AppTheme.spaceXs
            AppTextField {
                id: taxNumber
                width: body.width - clearButton.width - searchButton.width - 2 * AppTheme.spaceXs
                labelKey: "vkntckn"
                kind: "taxNumber"
                initialValue: body.act.vknTckn
                validator: body.act.rule("vknTckn")
                onChanged: value => body.act.vknTckn = value ?? ""
            }
            AppIconButton {
                id: clearButton
                objectName: "quickReceiverClear"
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("close")
                onClicked: QuickReceiver.clearTaxNumber()
            }
            AppIconButton {
                id: searchButton
                objectName: "quickReceiverLookUp"
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("search")
                onClicked: taxNumberScope.lookUp()
            }
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "title"
        enabled: QuickReceiver.isEnabled
        initialValue: body.act.title
        validator: body.requiredFor(10)
        onChanged: value => body.act.title = value ?? ""
    }
    FieldRow {
        visible: body.digits === 11
        spacing: body.spacing
        AppTextField {
            labelKey: "name"
            enabled: QuickReceiver.isEnabled
            initialValue: body.act.name
            validator: body.requiredFor(11)
            onChanged: value => body.act.name = value ?? ""
        }
        AppTextField {
            labelKey: "surname"
            enabled: QuickReceiver.isEnabled
            initialValue: body.act.surname
            validator: body.requiredFor(11)
            onChanged: value => body.act.surname = value ?? ""
        }
    }
    DropdownField {
        visible: QuickReceiver.hasSeveralCountries()
        width: parent.width
        labelKey: "country"
        items: body.indexed(QuickReceiver.countryTexts())
        itemText: item => item.text
        initialValue: QuickReceiver.countryText
        onChosen: item => QuickReceiver.pickCountry(item.i)
    }
    FieldRow {
        spacing: body.spacing
        DropdownField {
            labelKey: "city"
            items: body.indexed(QuickReceiver.cityTexts)
            itemText: item => item.text
            initialValue: QuickReceiver.cityText
            validator: Rules.requiredText()
            onChosen: item => QuickReceiver.pickCity(item.i)
        }
        AppTextField {
            labelKey: "district"
            initialValue: QuickReceiver.districtOther
            validator: Rules.requiredText()
            onChanged: value => QuickReceiver.districtOther = value ?? ""
        }
    }
    FieldRow {
        spacing: body.spacing
        DropdownField {
            labelKey: "currency"
            items: body.indexed(QuickReceiver.currencyTexts())
            itemText: item => item.text
            initialValue: QuickReceiver.currencyText
            validator: Rules.requiredText()
            onChosen: item => QuickReceiver.pickCurrency(item.i)
        }
        AppTextField {
            labelKey: "tax_office"
            initialValue: body.act.taxOfficeName
            onChanged: value => body.act.taxOfficeName = value ?? ""
        }
    }
    FieldRow {
        spacing: body.spacing
        DropdownField {
            labelKey: "act_type"
            items: body.indexed(QuickReceiver.actTypeTexts())
            itemText: item => item.text
            initialValue: QuickReceiver.actTypeText
            validator: Rules.requiredText()
            onChosen: item => QuickReceiver.pickActType(item.i)
        }
        DropdownField {
            labelKey: "scenario"
            items: body.indexed(QuickReceiver.scenarioTexts)
            itemText: item => item.text
            initialValue: QuickReceiver.scenarioText
            validator: Rules.requiredText()
            onChosen: item => QuickReceiver.pickScenario(item.i)
        }
    }
    FieldRow {
        spacing: body.spacing
        AppTextField {
            id: email
            labelKey: "email"
            kind: "email"
            initialValue: QuickReceiver.email
            validator: email.text.length > 0 ? Rules.email(qsTr("please_type_valid_email"))
                                             : undefined
            onChanged: value => QuickReceiver.email = value ?? ""
        }
        AppTextField {
            labelKey: "cellphone"
            kind: "phone"
            initialValue: QuickReceiver.mainCellPhone
            onChanged: value => QuickReceiver.mainCellPhone = value ?? ""
        }
    }
    AppTextField {
        width: parent.width
        kind: "multiline"
        labelKey: "open_address"
        initialValue: QuickReceiver.street
        validator: Rules.requiredText()
        onChanged: value => QuickReceiver.street = value ?? ""
    }
}
