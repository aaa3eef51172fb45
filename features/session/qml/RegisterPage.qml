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

    FormHelper { id: profileForm; name: "profile"; checksOnceValidated: true }
    FormHelper { id: companyForm; name: "company"; checksOnceValidated: true }
    FormHelper { id: addressForm; name: "address"; checksOnceValidated: true }

    Component.onDestruction: Register.clearPasswords()

    // Until the user first moves past the profile step, the owner's data fills the company.
    function mirrorToCompany(field, value) {
        if (profileForm.completed)
            return
        const keys = {
            name: ["contactName"],
            surname: ["contactSurname"],
            email: ["companyEmail", "contactEmail"],
            cellphone: ["companyPhone"]
        }[field]
        for (const key of keys)
            Register.company[key] = value ?? ""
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
                            const held = Register.company.mainCurrencyId
                            if (held === undefined || held === null)
                                Register.company.mainCurrencyId = Register.defaultCurrencyId
                        }
                        TranslatedText { width: parent.width; key: "company_form_title"; font.weight: Font.Bold }
                        AppTextField {
                            width: parent.width
                            labelKey: "vkntckn"
                            kind: "taxNumber"
                            initialValue: Register.company.vknTckn
                            validator: Rules.taxNumber()
                            onChanged: value => Register.company.vknTckn = value ?? ""
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "company_name"
                            initialValue: Register.company.name
                            validator: Rules.required()
                            onChanged: value => Register.company.name = value ?? ""
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "company_owner_name"
                                initialValue: Register.company.contactName
                                validator: Rules.requiredText()
                                onChanged: value => Register.company.contactName = value ?? ""
                            }
                            AppTextField {
                                labelKey: "company_owner_surname"
                                initialValue: Register.company.contactSurname
                                validator: Rules.requiredText()
                                onChanged: value => Register.company.contactSurname = value ?? ""
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            DropdownField {
                                labelKey: "currency"
                                items: Register.currencies
                                itemText: item => item.name
                                selectedValue: page.currencyOf(Register.company.mainCurrencyId)
                                validator: Rules.requiredText()
                                onChosen: item => Register.company.mainCurrencyId = item.id
                            }
                            AppTextField {
                                labelKey: "tax_office"
                                initialValue: Register.company.taxOfficeName
                                validator: Rules.required()
                                onChanged: value => Register.company.taxOfficeName = value ?? ""
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "company_email"
                                kind: "email"
                                initialValue: Register.company.companyEmail
                                validator: Rules.requiredText()
                                onChanged: value => {
                                    Register.company.companyEmail = value ?? ""
                                    Register.company.contactEmail = value ?? ""
                                }
                            }
                            AppTextField {
                                labelKey: "company_phone"
                                kind: "phone"
                                initialValue: Register.company.companyPhone
                                onChanged: value => Register.company.companyPhone = value ?? ""
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "company_mersis_no"
                                initialValue: Register.company.mersisNo
                                onChanged: value => Register.company.mersisNo = value ?? ""
                            }
                            AppTextField {
                                labelKey: "company_trade_register_no"
                                initialValue: Register.company.tradeRegisterNo
                                onChanged: value => Register.company.tradeRegisterNo = value ?? ""
                            }
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "company_partner_code"
                            maxLength: 6
                            Component.onCompleted: field.formatter = "upperCase,noBlanks"
                            initialValue: Register.company.partnerCode
                            onChanged: value => Register.company.partnerCode = String(value ?? "").toUpperCase()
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
                            page.byId(Register.countries, Register.address.countryId)
                        readonly property var selectedCity:
                            page.byId(Register.cities, Register.address.cityId)
                        Component.onCompleted: {
                            const held = Register.address.countryId
                            if (held === undefined || held === null)
                                Register.address.countryId = 1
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
                                    Register.address.countryId = item.id
                                    Register.address.cityId = null
                                    Register.loadCountry(item.id)
                                }
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            DropdownField {
                                labelKey: "city"
                                items: Register.cities
                                itemText: item => item.name
                                selectedValue: addressColumn.selectedCity
                                validator: Rules.required()
                                onChosen: item => Register.address.cityId = item.id
                            }
                            AppTextField {
                                labelKey: "district"
                                initialValue: Register.address.districtOther
                                validator: Rules.requiredText()
                                onChanged: value => Register.address.districtOther = value ?? ""
                            }
                        }
                        AppTextField {
                            width: parent.width
                            labelKey: "open_address"
                            kind: "multiline"
                            initialValue: Register.address.street
                            validator: Rules.requiredText()
                            onChanged: value => Register.address.street = value ?? ""
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "building_number"
                                initialValue: Register.address.buildingNumber
                                onChanged: value => Register.address.buildingNumber = value ?? ""
                            }
                            AppTextField {
                                labelKey: "building_name"
                                initialValue: Register.address.buildingName
                                onChanged: value => Register.address.buildingName = value ?? ""
                            }
                        }
                        FieldRow {
                            spacing: AppTheme.spaceM
                            AppTextField {
                                labelKey: "floor_number"
                                initialValue: Register.address.floor
                                onChanged: value => Register.address.floor = value ?? ""
                            }
                            AppTextField {
                                labelKey: "room_number"
                                initialValue: Register.address.room
                                onChanged: value => Register.address.room = value ?? ""
                            }
                        }
                    }
                }
            }
        }
    }
}
