import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The address section of the act forms: country (when there is a choice), city and district
// (when cities are loaded), open address, the type (when the picker is shown, locked when the
// caller fixed it) and the optional details. It sits inside its caller's AppForm and binds
// every field both ways to the editor's address form.
Column {
    id: section
    objectName: "actAddressForm"
    required property AddressContactEditor editor
    required property FormHelper form
    property bool showTypePicker: true
    property bool typeLocked: false
    readonly property AddressForm address: editor.address
    // The held country, city and type; the pickers preselect them once the lists are there.
    readonly property var country: byKey(editor.countries, "id", address.countryId)
    readonly property var city: byKey(editor.cities, "id", address.cityId)
    readonly property var addressType: byKey(editor.addressTypes, "value", address.type)
    // The district of the held city by its id, else what was typed.
    readonly property string districtText: {
        const district = city ? byKey(city.districts, "id", address.districtId) : undefined
        return district ? district.name : address.districtOther
    }
    spacing: AppTheme.spaceM

    function byKey(list, key, value) {
        if (value === undefined || value === null)
            return undefined
        for (const item of list)
            if (item[key] === value)
                return item
        return undefined
    }

    Component.onCompleted: editor.prepareAddress()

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
            keepsMessageRoom: true
            onChosen: item => {
                if (!item)
                    return
                section.editor.pickCountry(item.id)
                section.form.validate()
            }
        }
    }
    FieldRow {
        visible: section.editor.cities.length > 0
        spacing: AppTheme.spaceM
        DropdownField {
            labelKey: "city"
            items: section.editor.cities
            itemText: item => item.name
            selectedValue: section.city
            validator: section.editor.cities.length > 0 ? Rules.required() : undefined
            keepsMessageRoom: true
            onChosen: item => {
                if (!item)
                    return
                section.address.cityId = item.id
                section.form.validate()
            }
        }
        AppTextField {
            labelKey: "district"
            initialValue: section.districtText
            validator: section.editor.cities.length > 0 ? Rules.requiredText() : undefined
            keepsMessageRoom: true
            onChanged: value => { section.address.districtOther = value ?? ""; section.form.validate() }
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "open_address"
        kind: "multiline"
        initialValue: section.address.street
        validator: section.address.rule("street")
        keepsMessageRoom: true
        onChanged: value => { section.address.street = value ?? ""; section.form.validate() }
    }
    Loader {
        width: parent.width
        active: section.showTypePicker
        visible: active
        sourceComponent: DropdownField {
            labelKey: "address_type"
            pickerEnabled: !section.typeLocked
            items: section.editor.addressTypes
            itemText: item => item.caption
            selectedValue: section.addressType
            validator: Rules.required()
            keepsMessageRoom: true
            onChosen: item => {
                if (!item)
                    return
                section.address.type = item.value
                section.form.validate()
            }
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "building_number"
            initialValue: section.address.buildingNumber
            onChanged: value => section.address.buildingNumber = value ?? ""
        }
        AppTextField {
            labelKey: "building_name"
            initialValue: section.address.buildingName
            onChanged: value => section.address.buildingName = value ?? ""
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "floor_number"
            initialValue: section.address.floor
            onChanged: value => section.address.floor = value ?? ""
        }
        AppTextField {
            labelKey: "room_number"
            initialValue: section.address.room
            onChanged: value => section.address.room = value ?? ""
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "postal_code"
        initialValue: section.address.postalZone
        onChanged: value => section.address.postalZone = value ?? ""
    }
    AppTextField {
        width: parent.width
        labelKey: "adress_description"
        initialValue: section.address.note
        onChanged: value => section.address.note = value ?? ""
    }
}
