import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// A missing act with the few fields a document needs: the tax number and its check, the
// identity the registry fills, place, currency, type, scenario, contact and address. Save
// checks the form first; a failed save keeps everything typed.
Rectangle {
    id: page
    objectName: "QuickActFormPage"
    color: AppTheme.surface
    readonly property int revision: QuickActs.revision
    readonly property int digits: revision >= 0 ? QuickActs.taxNumberLength() : 0
    readonly property bool abroad: revision >= 0 && QuickActs.isAbroad()

    FormHelper { id: helper; name: "quick_act" }

    function byKey(list, key, value) {
        for (const item of list)
            if (item[key] === value)
                return item
        return undefined
    }
    function write(key, value) {
        QuickActs.setField(key, value)
        helper.validate()
    }
    function requiredFor(length) {
        return page.digits === length ? Rules.required() : undefined
    }
    function save() {
        if (helper.validate())
            QuickActs.save()
        else
            Messages.showInfoText(qsTr("required_fields_error"))
    }

    Connections {
        target: QuickActs
        function onFieldsFilled(values) {
            for (const name in values)
                helper.setFieldValue(name, values[name])
        }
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
            helper: helper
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
                onActiveFocusChanged: if (!activeFocus) QuickActs.checkTypedTaxNumber()
                Row {
                    spacing: AppTheme.spaceXs
                    AppTextField {
                        id: taxNumber
                        objectName: "quickActTaxNumber"
                        width: form.width - searchButton.width - clearButton.width - 2 * AppTheme.spaceXs
                        labelKey: "vkntckn"
                        kind: "taxNumber"
                        initialValue: QuickActs.field("vknTckn")
                        validator: Rules.taxNumber()
                        onChanged: value => page.write("vknTckn", value)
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
                initialValue: QuickActs.field("title")
                validator: page.requiredFor(10)
                onChanged: value => page.write("title", value)
            }
            FieldRow {
                visible: page.digits === 11
                spacing: AppTheme.spaceM
                AppTextField {
                    objectName: "quickActName"
                    labelKey: "name"
                    enabled: QuickActs.editable
                    initialValue: QuickActs.field("name")
                    validator: page.requiredFor(11)
                    onChanged: value => page.write("name", value)
                }
                AppTextField {
                    objectName: "quickActSurname"
                    labelKey: "surname"
                    enabled: QuickActs.editable
                    initialValue: QuickActs.field("surname")
                    validator: page.requiredFor(11)
                    onChanged: value => page.write("surname", value)
                }
            }
            DropdownField {
                objectName: "quickActCountry"
                visible: QuickActs.countries.length > 1
                width: parent.width
                labelKey: "country"
                items: QuickActs.countries
                itemText: item => item.nativeName
                selectedValue: page.byKey(QuickActs.countries, "id", QuickActs.pickedValue("countryId"))
                onChosen: item => { if (item) QuickActs.pickCountry(item.id) }
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "quickActCity"
                    labelKey: "city"
                    items: QuickActs.cities
                    itemText: item => item.name
                    selectedValue: page.revision >= 0
                                   ? page.byKey(QuickActs.cities, "id", QuickActs.pickedValue("cityId"))
                                   : undefined
                    validator: Rules.required()
                    onChosen: item => { if (item) QuickActs.pickCity(item.id) }
                }
                AppTextField {
                    objectName: "quickActDistrict"
                    labelKey: "district"
                    initialValue: QuickActs.field("districtOther")
                    validator: Rules.required()
                    onChanged: value => page.write("districtOther", value)
                }
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "quickActCurrency"
                    labelKey: "currency"
                    items: QuickActs.currencies
                    itemText: item => item.name
                    selectedValue: page.revision >= 0
                                   ? page.byKey(QuickActs.currencies, "id", QuickActs.pickedValue("mainCurrencyId"))
                                   : undefined
                    validator: Rules.required()
                    onChosen: item => { if (item) QuickActs.pickCurrency(item.id) }
                }
                AppTextField {
                    objectName: "quickActTaxOffice"
                    labelKey: "tax_office"
                    initialValue: QuickActs.field("taxOfficeName")
                    onChanged: value => page.write("taxOfficeName", value)
                }
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "quickActType"
                    labelKey: "act_type"
                    items: ActForms.actTypes
                    itemText: item => qsTr(item.key)
                    selectedValue: page.byKey(ActForms.actTypes, "value", QuickActs.pickedValue("type"))
                    validator: Rules.required()
                    onChosen: item => { if (item) QuickActs.pickType(item.value) }
                }
                DropdownField {
                    objectName: "quickActScenario"
                    labelKey: "scenario"
                    items: QuickActs.scenarios
                    itemText: item => item.text
                    selectedValue: page.revision >= 0
                                   ? page.byKey(QuickActs.scenarios, "value", QuickActs.pickedValue("scenario"))
                                   : undefined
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
                    initialValue: QuickActs.field("email")
                    validator: Rules.email(qsTr("please_type_valid_email"))
                    onChanged: value => page.write("email", value)
                }
                AppTextField {
                    objectName: "quickActPhone"
                    labelKey: "cellphone"
                    kind: "phone"
                    initialValue: QuickActs.field("mainCellPhone")
                    onChanged: value => page.write("mainCellPhone", value)
                }
            }
            AppTextField {
                objectName: "quickActAddress"
                width: parent.width
                labelKey: "open_address"
                kind: "multiline"
                initialValue: QuickActs.field("street")
                validator: Rules.required()
                onChanged: value => page.write("street", value)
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
