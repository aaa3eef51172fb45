import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// A missing act with the few fields a document needs: the tax number and its check, the
// identity the registry fills, place, currency, type, scenario, contact and address. Save
// checks a number not checked yet, then the form; a failed save keeps everything typed.
Rectangle {
    id: page
    objectName: "QuickActFormPage"
    color: AppTheme.surface
    readonly property ActForm act: QuickActs.form
    readonly property int digits: act.vknTckn.length
    readonly property bool abroad: act.isAbroadCustomer

    // The fields' required rules, which the save checks once the number is checked.
    readonly property FormHelper fields: QuickActs.fields

    function byKey(list, key, value) {
        for (const item of list)
            if (item[key] === value)
                return item
        return undefined
    }
    function requiredFor(length) {
        return page.digits === length ? Rules.required() : undefined
    }
    function save() {
        QuickActs.save()
    }

    Keys.onReturnPressed: page.save()
    Keys.onEnterPressed: page.save()

    AppTopBar {
        id: topBar
        width: parent.width
        title: "quick_act_form_app_bar_title"
    }
    Flickable {
        anchors.top: topBar.bottom
        anchors.bottom: saveBar.top
        width: parent.width
        contentHeight: form.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        AppForm {
            id: form
            helper: page.fields
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: parent.width - 2 * x
            TranslatedText {
                width: parent.width
                key: "quick_act_form_title"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            FocusScope {
                id: taxNumberRow
                objectName: "quickActTaxNumberRow"
                width: parent.width
                height: visible ? taxNumber.implicitHeight : 0
                visible: !page.abroad
                onActiveFocusChanged: if (!activeFocus) QuickActs.leaveTaxNumber()
                Row {
                    spacing: AppTheme.spaceXs
                    AppTextField {
                        id: taxNumber
                        objectName: "quickActTaxNumber"
                        width: form.width - searchButton.width - clearButton.width - 2 * AppTheme.spaceXs
                        labelKey: "vkntckn"
                        kind: "taxNumber"
                        initialValue: page.act.vknTckn
                        validator: page.act.rule("vknTckn")
                        onChanged: value => { page.act.vknTckn = value ?? ""; page.fields.validate() }
                        onSubmitted: QuickActs.checkTaxNumber(taxNumber.text)
                    }
                    AppIconButton {
                        id: clearButton
                        objectName: "quickActTaxNumberClear"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("close")
                        onClicked: QuickActs.clearTaxNumber()
                    }
                    AppIconButton {
                        id: searchButton
                        objectName: "quickActTaxNumberSearch"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("search")
                        onClicked: QuickActs.checkTypedTaxNumber()
                    }
                }
            }
            AppTextField {
                objectName: "quickActTitle"
                width: parent.width
                labelKey: "title"
                enabled: QuickActs.editable
                initialValue: page.act.title
                validator: page.requiredFor(10)
                onChanged: value => { page.act.title = value ?? ""; page.fields.validate() }
            }
            FieldRow {
                visible: page.digits === 11
                spacing: AppTheme.spaceM
                AppTextField {
                    objectName: "quickActName"
                    labelKey: "name"
                    enabled: QuickActs.editable
                    initialValue: page.act.name
                    validator: page.requiredFor(11)
                    onChanged: value => { page.act.name = value ?? ""; page.fields.validate() }
                }
                AppTextField {
                    objectName: "quickActSurname"
                    labelKey: "surname"
                    enabled: QuickActs.editable
                    initialValue: page.act.surname
                    validator: page.requiredFor(11)
                    onChanged: value => { page.act.surname = value ?? ""; page.fields.validate() }
                }
            }
            DropdownField {
                objectName: "quickActCountry"
                visible: QuickActs.countries.length > 1
                width: parent.width
                labelKey: "country"
                items: QuickActs.countries
                itemText: item => item.nativeName
                selectedValue: page.byKey(QuickActs.countries, "id", QuickActs.countryId)
                onChosen: item => { if (item) QuickActs.pickCountry(item.id) }
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "quickActCity"
                    labelKey: "city"
                    items: QuickActs.cities
                    itemText: item => item.name
                    selectedValue: page.byKey(QuickActs.cities, "id", QuickActs.cityId)
                    validator: Rules.required()
                    onChosen: item => { if (item) QuickActs.pickCity(item.id) }
                }
                AppTextField {
                    objectName: "quickActDistrict"
                    labelKey: "district"
                    initialValue: QuickActs.districtOther
                    validator: Rules.required()
                    onChanged: value => { QuickActs.districtOther = value ?? ""; page.fields.validate() }
                }
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "quickActCurrency"
                    labelKey: "currency"
                    items: QuickActs.currencies
                    itemText: item => item.name
                    selectedValue: page.byKey(QuickActs.currencies, "id", page.act.mainCurrencyId)
                    validator: Rules.required()
                    onChosen: item => { if (item) QuickActs.pickCurrency(item.id) }
                }
                AppTextField {
                    objectName: "quickActTaxOffice"
                    labelKey: "tax_office"
                    initialValue: page.act.taxOfficeName
                    onChanged: value => { page.act.taxOfficeName = value ?? ""; page.fields.validate() }
                }
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "quickActType"
                    labelKey: "act_type"
                    items: ActForms.actTypes
                    itemText: item => qsTr(item.key)
                    selectedValue: page.byKey(ActForms.actTypes, "value", page.act.type)
                    validator: Rules.required()
                    onChosen: item => { if (item) QuickActs.pickType(item.value) }
                }
                DropdownField {
                    objectName: "quickActScenario"
                    labelKey: "scenario"
                    items: QuickActs.scenarios
                    itemText: item => item.text
                    selectedValue: page.byKey(QuickActs.scenarios, "value", page.act.scenario)
                    validator: Rules.required()
                    onChosen: item => { if (item) QuickActs.pickScenario(item.value) }
                }
            }
            FieldRow {
                spacing: AppTheme.spaceM
                AppTextField {
                    objectName: "quickActEmail"
                    labelKey: "email"
                    kind: "email"
                    initialValue: QuickActs.email
                    validator: Rules.email(qsTr("please_type_valid_email"))
                    onChanged: value => { QuickActs.email = value ?? ""; page.fields.validate() }
                }
                AppTextField {
                    objectName: "quickActPhone"
                    labelKey: "cellphone"
                    kind: "phone"
                    initialValue: QuickActs.mainCellPhone
                    onChanged: value => { QuickActs.mainCellPhone = value ?? ""; page.fields.validate() }
                }
            }
            AppTextField {
                objectName: "quickActAddress"
                width: parent.width
                labelKey: "open_address"
                kind: "multiline"
                initialValue: QuickActs.street
                validator: Rules.required()
                onChanged: value => { QuickActs.street = value ?? ""; page.fields.validate() }
            }
        }
    }
    AppButton {
        id: saveBar
        objectName: "saveButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        height: AppTheme.controlHeight
        key: "save"
        onClicked: page.save()
    }
}
