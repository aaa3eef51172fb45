import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The company section of the company form. Every field writes into the view model's company
// builder as it changes; in create mode the owner's name, e-mail and phone are also written
// into the contact step. Edit mode shows the logo and signature tiles and keeps the tax number.
Column {
    id: section
    objectName: "companyForm"
    required property FormHelper form
    // The contact step's form in create mode, null in edit mode.
    property FormHelper contactForm: null
    readonly property bool editing: CompanyForms.isUpdateMode
    property var currency: currencyOf(CompanyForms.currencyId())
    spacing: AppTheme.spaceM

    function currencyOf(id) {
        for (const item of CompanyForms.currencies)
            if (item.id === id)
                return item
        return undefined
    }
    function write(key, value) {
        CompanyForms.setField(key, value)
        form.validate()
    }
    // Create mode: the contact starts with what the owner's fields hold.
    function mirror(key, contactField, value) {
        write(key, value)
        if (section.editing || !section.contactForm)
            return
        CompanyForms.mirrorToContact(key, value)
        section.contactForm.setFieldValue(contactField, value)
    }
    // The currencies may arrive after the form; the held one is shown once they are there.
    function showCurrency() {
        section.currency = section.currencyOf(CompanyForms.currencyId())
        if (section.currency)
            section.form.setFieldValue("currency", section.currency.name)
    }
    Connections {
        target: CompanyForms
        function onCurrenciesChanged() { section.showCurrency() }
        function onTaxPayerFieldsFilled(values) {
            for (const name in values)
                section.form.setFieldValue(name, values[name])
        }
    }
    Timer { running: true; interval: 0; onTriggered: section.showCurrency() }

    TranslatedText {
        objectName: "companyFormTitle"
        width: parent.width
        key: "company_form_title"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    Row {
        visible: section.editing
        spacing: AppTheme.spaceL
        Column {
            spacing: AppTheme.spaceXs
            ImagePickTile {
                objectName: "logoTile"
                base64Image: CompanyForms.companyLogo
                onPick: () => CompanyForms.pickLogo()
                onClear: () => CompanyForms.confirmDeleteLogo()
            }
            TranslatedText {
                anchors.horizontalCenter: parent.horizontalCenter
                key: "company_logo"
                font.pixelSize: AppTheme.fontBody
            }
        }
        Column {
            spacing: AppTheme.spaceXs
            ImagePickTile {
                objectName: "signTile"
                base64Image: CompanyForms.companySign
                onPick: () => CompanyForms.pickSign()
                onClear: () => CompanyForms.confirmDeleteSign()
            }
            TranslatedText {
                anchors.horizontalCenter: parent.horizontalCenter
                key: "company_sign"
                font.pixelSize: AppTheme.fontBody
            }
        }
    }
    // In create mode the number is looked up on the search button, on Enter and on leaving it.
    FocusScope {
        id: taxNumberRow
        objectName: "companyTaxNumberRow"
        readonly property bool lookup: !section.editing && CompanyForms.canLookUpTaxPayer
        width: parent.width
        height: taxNumber.implicitHeight
        onActiveFocusChanged: {
            if (!activeFocus && lookup)
                CompanyForms.startTaxPayerLookup()
        }
        Row {
            spacing: AppTheme.spaceXs
            AppTextField {
                id: taxNumber
                objectName: "companyTaxNumber"
                width: taxNumberRow.width - (searchButton.visible ? searchButton.width
                                                                  + AppTheme.spaceXs : 0)
                labelKey: "vkntckn"
                kind: "taxNumber"
                readOnly: section.editing
                initialValue: CompanyForms.field("vknTckn")
                validator: Rules.taxNumber()
                onChanged: value => section.write("vknTckn", value)
                onSubmitted: {
                    if (taxNumberRow.lookup)
                        CompanyForms.startTaxPayerLookup()
                }
            }
            AppIconButton {
                id: searchButton
                objectName: "companyTaxNumberSearch"
                anchors.verticalCenter: parent.verticalCenter
                visible: taxNumberRow.lookup
                glyph: Icons.glyph("search")
                onClicked: CompanyForms.startTaxPayerLookup()
            }
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "company_name"
        initialValue: CompanyForms.field("name")
        validator: Rules.required()
        onChanged: value => section.write("name", value)
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "company_owner_name"
            initialValue: CompanyForms.field("contactName")
            validator: Rules.requiredText()
            onChanged: value => section.mirror("contactName", "first_name", value)
        }
        AppTextField {
            labelKey: "company_owner_surname"
            initialValue: CompanyForms.field("contactSurname")
            validator: Rules.requiredText()
            onChanged: value => section.mirror("contactSurname", "last_name", value)
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        DropdownField {
            labelKey: "currency"
            items: CompanyForms.currencies
            itemText: item => item.name
            selectedValue: section.currency
            searchThreshold: 2000
            validator: Rules.requiredText()
            onChosen: item => {
                if (!item)
                    return
                section.currency = item
                CompanyForms.pickCurrency(item.id)
                section.form.setFieldValue("currency", item.name)
                section.form.validate()
            }
        }
        AppTextField {
            labelKey: "tax_office"
            initialValue: CompanyForms.field("taxOfficeName")
            validator: Rules.required()
            onChanged: value => section.write("taxOfficeName", value)
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "company_email"
            kind: "email"
            initialValue: CompanyForms.field("companyEmail")
            validator: Rules.requiredText()
            onChanged: value => section.mirror("companyEmail", "email", value)
        }
        AppTextField {
            labelKey: "company_phone"
            kind: "phone"
            initialValue: CompanyForms.field("companyPhone")
            onChanged: value => section.mirror("companyPhone", "cellphone", value)
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "company_mersis_no"
            initialValue: CompanyForms.field("mersisNo")
            onChanged: value => section.write("mersisNo", value)
        }
        AppTextField {
            labelKey: "company_trade_register_no"
            initialValue: CompanyForms.field("tradeRegisterNo")
            onChanged: value => section.write("tradeRegisterNo", value)
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "company_owner_email"
        kind: "email"
        initialValue: CompanyForms.field("contactEmail")
        onChanged: value => section.write("contactEmail", value)
    }
    AppTextField {
        width: parent.width
        labelKey: "company_partner_code"
        maxLength: 6
        readOnly: CompanyForms.partnerCodeLocked
        initialValue: CompanyForms.field("partnerCode")
        onChanged: value => {
            const code = CompanyForms.partnerCodeOf(value)
            section.write("partnerCode", code)
            if (code !== value)
                section.form.setFieldValue("company_partner_code", code)
        }
    }
}
