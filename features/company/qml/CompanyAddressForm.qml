import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The address section of a form: country, city, district, open address, the type (when the
// picker is shown) and the optional details. It sits inside its caller's AppForm and writes
// every change straight into the editor's address builder.
Column {
    id: section
    objectName: "companyAddressForm"
    required property AddressContactEditor editor
    required property FormHelper form
    property bool showTypePicker: true
    // The country and city the section found or the user picked; the pickers preselect them.
    property var country: undefined
    property var city: undefined
    property var addressType: undefined
    spacing: AppTheme.spaceM

    function byKey(list, key, value) {
        if (value === undefined || value === null)
            return undefined
        for (const item of list)
            if (item[key] === value)
                return item
        return undefined
    }

    // Shows the held country, city and district in their fields; the form's setters do nothing
    // before its fields have registered.
    function showHeld() {
        const countries = editor.countries
        if (countries.length > 0) {
            country = byKey(countries, "id", editor.addressValue("countryId"))
            form.setCountry(country ? editor.countryText(country) : null)
        }
        const cityId = editor.addressValue("cityId")
        const cities = editor.cities
        if (cityId !== undefined && cityId !== null && cities.length > 0) {
            city = byKey(cities, "id", cityId)
            form.setFieldValue("city", city ? city.name : null)
            const districtId = editor.addressValue("districtId")
            if (city && districtId !== undefined && districtId !== null && city.districts.length > 0) {
                const district = byKey(city.districts, "id", districtId)
                form.setFieldValue("district", district ? district.name : null)
            }
        }
    }

    Component.onCompleted: {
        editor.prepareAddress()
        country = byKey(editor.countries, "id", editor.addressValue("countryId"))
        city = byKey(editor.cities, "id", editor.addressValue("cityId"))
        addressType = byKey(editor.addressTypes, "value", editor.addressValue("type"))
    }
    // The countries and cities load while the form opens; they are shown once they arrive.
    Connections {
        target: section.editor
        function onDefinitionsChanged() { section.showHeld() }
    }
    Timer { running: true; interval: 0; onTriggered: section.showHeld() }

    TranslatedText {
        width: parent.width
        key: "address_form_title"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    Loader {
        width: parent.width
        active: section.editor.countries.length > 1
        visible: active
        sourceComponent: DropdownField {
            labelKey: "country"
            items: section.editor.countries
            itemText: item => section.editor.countryText(item)
            selectedValue: section.country
            validator: Rules.required()
            onChosen: item => {
                if (!item)
                    return
                section.country = item
                section.city = undefined
                section.editor.pickCountry(item.id)
                section.form.setFieldValue("country", section.editor.countryText(item))
                section.form.setFieldValue("city", null)
                section.form.validate()
            }
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        DropdownField {
            labelKey: "city"
            items: section.editor.cities
            itemText: item => item.name
            selectedValue: section.city
            validator: Rules.required()
            onChosen: item => {
                if (!item)
                    return
                section.city = item
                section.editor.pickCity(item.id)
                section.form.setFieldValue("city", item.name)
                section.form.validate()
            }
        }
        AppTextField {
            labelKey: "district"
            initialValue: section.editor.addressField("districtOther")
            validator: Rules.requiredText()
            onChanged: value => { section.editor.setAddressField("districtOther", value); section.form.validate() }
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "open_address"
        kind: "multiline"
        initialValue: section.editor.addressField("street")
        validator: Rules.requiredText()
        onChanged: value => { section.editor.setAddressField("street", value); section.form.validate() }
    }
    Loader {
        width: parent.width
        active: section.showTypePicker
        visible: active
        sourceComponent: DropdownField {
            labelKey: "address_type"
            items: section.editor.addressTypes
            itemText: item => qsTr(item.caption)
            selectedValue: section.addressType
            validator: Rules.required()
            onChosen: item => {
                if (!item)
                    return
                section.addressType = item
                section.editor.pickType(item.value)
                section.form.setFieldValue("address_type", qsTr(item.caption))
                section.form.validate()
            }
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "building_number"
            initialValue: section.editor.addressField("buildingNumber")
            onChanged: value => section.editor.setAddressField("buildingNumber", value)
        }
        AppTextField {
            labelKey: "building_name"
            initialValue: section.editor.addressField("buildingName")
            onChanged: value => section.editor.setAddressField("buildingName", value)
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "floor_number"
            initialValue: section.editor.addressField("floor")
            onChanged: value => section.editor.setAddressField("floor", value)
        }
        AppTextField {
            labelKey: "room_number"
            initialValue: section.editor.addressField("room")
            onChanged: value => section.editor.setAddressField("room", value)
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "postal_code"
        initialValue: section.editor.addressField("postalZone")
        onChanged: value => section.editor.setAddressField("postalZone", value)
    }
    AppTextField {
        width: parent.width
        labelKey: "adress_description"
        initialValue: section.editor.addressField("note")
        onChanged: value => section.editor.setAddressField("note", value)
    }
}
