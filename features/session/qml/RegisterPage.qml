import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// A new user with a new company: the owner's profile, the company, its address, then the
// consents.
Rectangle {
    id: page
    objectName: "RegisterPage"
    color: AppTheme.surface

    FormHelper { id: profileForm; name: "profile" }
    FormHelper { id: companyForm; name: "company" }
    FormHelper { id: addressForm; name: "address" }

    Component.onDestruction: Register.clearPasswords()

    // Until the user first moves past the profile step, the owner's data fills the company.
    function mirrorToCompany(field, value) {
        if (profileForm.completed)
            return
        const targets = {
            name: [["contactName"], "company_owner_name"],
            surname: [["contactSurname"], "company_owner_surname"],
            email: [["companyEmail", "contactEmail"], "company_email"],
            cellphone: [["companyPhone"], "company_phone"]
        }[field]
        for (const key of targets[0])
            Register.setCompanyField(key, value)
        companyForm.setFieldValue(targets[1], value)
    }
    // The item of that id in a list the view model gives, or undefined.
    function byId(list, id) {
        for (const item of list)
            if (item.id === id)
                return item
        return undefined
    }
    function currencyOf(id) {
        return byId(Register.currencies, id)
    }
    function countryText(country) {
        return country.nativeName + " (" + country.name + ")"
    }

    Component {
        id: consentStep
        KvkkConsentStep {}
    }

    MultiStepForm {
        id: steps
        anchors.fill: parent
        checkedSteps: [0]
        footerBuilder: index => index === 2 ? consentStep : null
        onComplete: () => Register.completeRegisterUserAndCompany()

        FormStep {
            form: profileForm
            index: 0
            content: Component {
                Flickable {
                    contentHeight: profileColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: profileColumn
                        helper: profileForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        TranslatedText { width: parent.width; key: "profile_form_title"; font.weight: Font.Bold }
                        RegisterUserFields {
                            width: parent.width
                            setsViewModelEmail: true
                            onEdited: (field, value) => page.mirrorToCompany(field, value)
                        }
                        RegisterPasswordFields { width: parent.width; sideBySide: true }
                    }
                }
            }
        }

        FormStep {
            form: companyForm
            index: 1
            content: Component {
                Flickable {
                    contentHeight: companyColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: companyColumn
                        helper: companyForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        Component.onCompleted: {
                            if (Register.idField("mainCurrencyId") === undefined)
                                Register.setIdField("mainCurrencyId", Register.defaultCurrencyId)
                        }
                        TranslatedText { width: parent.width; key: "company_form_title"; font.weight: Font.Bold }
                        AppTextField {
                            width: parent.width
                            labelKey: "vkntckn"
                            kind: "taxNumber"
                            validator: Rules.taxNumber()
                            onChanged: value => Register.setCompanyField("vknTckn", value)
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "company_name"
                            initialValue: Register.companyField("name")
                            validator: Rules.required()
                            onChanged: value => Register.setCompanyField("name", value)
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "company_owner_name"
                                initialValue: Register.companyField("contactName")
                                validator: Rules.requiredText()
                                onChanged: value => Register.setCompanyField("contactName", value)
                            }
                            AppTextField {
                                labelKey: "company_owner_surname"
                                initialValue: Register.companyField("contactSurname")
                                validator: Rules.requiredText()
                                onChanged: value => Register.setCompanyField("contactSurname", value)
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            DropdownField {
                                id: currencyField
                                labelKey: "currency"
                                items: Register.currencies
                                itemText: item => item.name
                                selectedValue: page.currencyOf(Register.idField("mainCurrencyId"))
                                validator: Rules.requiredText()
                                onChosen: item => {
                                    Register.setIdField("mainCurrencyId", item.id)
                                    currencyField.field.setValueAsTyped(item.name)
                                }
                            }
                            AppTextField {
                                labelKey: "tax_office"
                                initialValue: Register.companyField("taxOfficeName")
                                validator: Rules.required()
                                onChanged: value => Register.setCompanyField("taxOfficeName", value)
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "company_email"
                                kind: "email"
                                initialValue: Register.companyField("companyEmail")
                                validator: Rules.requiredText()
                                onChanged: value => {
                                    Register.setCompanyField("companyEmail", value)
                                    Register.setCompanyField("contactEmail", value)
                                }
                            }
                            AppTextField {
                                labelKey: "company_phone"
                                kind: "phone"
                                initialValue: Register.companyField("companyPhone")
                                onChanged: value => Register.setCompanyField("companyPhone", value)
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "company_mersis_no"
                                initialValue: Register.companyField("mersisNo")
                                onChanged: value => Register.setCompanyField("mersisNo", value)
                            }
                            AppTextField {
                                labelKey: "company_trade_register_no"
                                initialValue: Register.companyField("tradeRegisterNo")
                                onChanged: value => Register.setCompanyField("tradeRegisterNo", value)
                            }
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "company_partner_code"
                            maxLength: 6
                            Component.onCompleted: field.formatter = "upperCase,noBlanks"
                            initialValue: Register.companyField("partnerCode")
                            onChanged: value => Register.setCompanyField(
                                           "partnerCode", value ? String(value).toUpperCase() : null)
                        }
                    }
                }
            }
        }

        FormStep {
            form: addressForm
            index: 2
            content: Component {
                Flickable {
                    contentHeight: addressColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: addressColumn
                        helper: addressForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        readonly property var selectedCountry:
                            page.byId(Register.countries, Register.idField("countryId"))
                        readonly property var selectedCity:
                            page.byId(Register.cities, Register.idField("cityId"))
                        Component.onCompleted: {
                            if (Register.idField("countryId") === undefined)
                                Register.setIdField("countryId", 1)
                        }
                        // The chosen country and city are shown once the fields have registered.
                        Timer {
                            running: true
                            interval: 0
                            onTriggered: {
                                if (Register.countries.length > 0 && addressColumn.selectedCountry)
                                    addressForm.setCountry(page.countryText(addressColumn.selectedCountry))
                                if (Register.idField("cityId") !== undefined && addressColumn.selectedCity)
                                    addressForm.setFieldValue("city", addressColumn.selectedCity.name)
                            }
                        }
                        TranslatedText { width: parent.width; key: "address_form_title"; font.weight: Font.Bold }
                        Loader {
                            width: parent.width
                            active: Register.countries.length > 1
                            sourceComponent: DropdownField {
                                labelKey: "country"
                                items: Register.countries
                                itemText: item => page.countryText(item)
                                selectedValue: addressColumn.selectedCountry
                                validator: Rules.required()
                                onChosen: item => {
                                    Register.setIdField("countryId", item.id)
                                    addressForm.setFieldValue("country", page.countryText(item))
                                    Register.setIdField("cityId", null)
                                    addressForm.setFieldValue("city", null)
                                    Register.loadCountry(item.id)
                                }
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            DropdownField {
                                id: cityField
                                labelKey: "city"
                                items: Register.cities
                                itemText: item => item.name
                                selectedValue: addressColumn.selectedCity
                                validator: Rules.required()
                                onChosen: item => {
                                    Register.setIdField("cityId", item.id)
                                    cityField.field.setValueAsTyped(item.name)
                                }
                            }
                            AppTextField {
                                labelKey: "district"
                                initialValue: Register.addressField("districtOther")
                                validator: Rules.requiredText()
                                onChanged: value => Register.setAddressField("districtOther", value)
                            }
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "open_address"
                            kind: "multiline"
                            initialValue: Register.addressField("street")
                            validator: Rules.requiredText()
                            onChanged: value => Register.setAddressField("street", value)
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "building_number"
                                initialValue: Register.addressField("buildingNumber")
                                onChanged: value => Register.setAddressField("buildingNumber", value)
                            }
                            AppTextField {
                                labelKey: "building_name"
                                initialValue: Register.addressField("buildingName")
                                onChanged: value => Register.setAddressField("buildingName", value)
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "floor_number"
                                initialValue: Register.addressField("floor")
                                onChanged: value => Register.setAddressField("floor", value)
                            }
                            AppTextField {
                                labelKey: "room_number"
                                initialValue: Register.addressField("room")
                                onChanged: value => Register.setAddressField("room", value)
                            }
                        }
                    }
                }
            }
        }
    }
}
