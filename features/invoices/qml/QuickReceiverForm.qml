import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A new receiver typed on the spot: its tax number (looked up in the registry), identity,
// country and city, currency, tax office, act type, scenario, contact and address.
Column {
    id: body
    objectName: "QuickReceiverForm"
    spacing: AppTheme.spaceM

    readonly property var texts: QuickReceiver.texts
    readonly property int digits: texts.taxNumberLength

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
        // The number last looked up: leaving the field looks up only a changed number.
        property string lookedUp: ""
        function lookUp() {
            lookedUp = taxNumber.text
            QuickReceiver.lookUp(taxNumber.text)
        }
        onActiveFocusChanged: if (!activeFocus && taxNumber.text !== lookedUp) lookUp()
        // Enter in the tax number looks it up instead of saving the form.
        readonly property var mainAction: () => lookUp()
        Row {
            spacing: AppTheme.spaceXs
            AppTextField {
                id: taxNumber
                width: body.width - clearButton.width - searchButton.width - 2 * AppTheme.spaceXs
                labelKey: "vkntckn"
                kind: "taxNumber"
                initialValue: body.texts.vkntckn
                validator: Rules.taxNumber()
                onChanged: value => QuickReceiver.write("vkntckn", value)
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
        initialValue: body.texts.title
        validator: body.requiredFor(10)
        onChanged: value => QuickReceiver.write("title", value)
    }
    FieldRow {
        visible: body.digits === 11
        spacing: body.spacing
        AppTextField {
            labelKey: "name"
            enabled: QuickReceiver.isEnabled
            initialValue: body.texts.name
            validator: body.requiredFor(11)
            onChanged: value => QuickReceiver.write("name", value)
        }
        AppTextField {
            labelKey: "surname"
            enabled: QuickReceiver.isEnabled
            initialValue: body.texts.surname
            validator: body.requiredFor(11)
            onChanged: value => QuickReceiver.write("surname", value)
        }
    }
    DropdownField {
        visible: QuickReceiver.hasSeveralCountries()
        width: parent.width
        labelKey: "country"
        items: body.indexed(QuickReceiver.countryTexts())
        itemText: item => item.text
        initialValue: body.texts.country
        onChosen: item => QuickReceiver.pickCountry(item.i)
    }
    FieldRow {
        spacing: body.spacing
        DropdownField {
            labelKey: "city"
            items: body.indexed(QuickReceiver.cityTexts)
            itemText: item => item.text
            initialValue: body.texts.city
            validator: Rules.requiredText()
            onChosen: item => QuickReceiver.pickCity(item.i)
        }
        AppTextField {
            labelKey: "district"
            initialValue: body.texts.district
            validator: Rules.requiredText()
            onChanged: value => QuickReceiver.write("district", value)
        }
    }
    FieldRow {
        spacing: body.spacing
        DropdownField {
            labelKey: "currency"
            items: body.indexed(QuickReceiver.currencyTexts())
            itemText: item => item.text
            initialValue: body.texts.currency
            validator: Rules.requiredText()
            onChosen: item => QuickReceiver.pickCurrency(item.i)
        }
        AppTextField {
            labelKey: "tax_office"
            initialValue: body.texts.tax_office
            onChanged: value => QuickReceiver.write("tax_office", value)
        }
    }
    FieldRow {
        spacing: body.spacing
        DropdownField {
            labelKey: "act_type"
            items: body.indexed(QuickReceiver.actTypeTexts())
            itemText: item => item.text
            initialValue: body.texts.act_type
            validator: Rules.requiredText()
            onChosen: item => QuickReceiver.pickActType(item.i)
        }
        DropdownField {
            labelKey: "scenario"
            items: body.indexed(QuickReceiver.scenarioTexts)
            itemText: item => item.text
            initialValue: body.texts.scenario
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
            initialValue: body.texts.email
            validator: email.text.length > 0 ? Rules.email(qsTr("please_type_valid_email"))
                                             : undefined
            onChanged: value => QuickReceiver.write("email", value)
        }
        AppTextField {
            labelKey: "cellphone"
            kind: "phone"
            initialValue: body.texts.cellphone
            onChanged: value => QuickReceiver.write("cellphone", value)
        }
    }
    AppTextField {
        width: parent.width
        kind: "multiline"
        labelKey: "open_address"
        initialValue: body.texts.open_address
        validator: Rules.requiredText()
        onChanged: value => QuickReceiver.write("open_address", value)
    }
}
