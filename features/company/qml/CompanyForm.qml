import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The company section of the company form, bound both ways to the view model's company form;
// in create mode the view model also writes the owner's name, e-mail and phone into the contact
// step. Edit mode shows the logo and signature tiles and keeps the tax number.
Column {
    id: section
    objectName: "companyForm"
    required property FormHelper form
    readonly property bool editing: CompanyForms.isUpdateMode
    readonly property CompanyDetailsForm company: CompanyForms.form
    readonly property var currency: currencyOf(company.mainCurrencyId)
    spacing: AppTheme.spaceM

    function currencyOf(id) {
        for (const item of CompanyForms.currencies)
            if (item.id === id)
                return item
        return undefined
    }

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
                initialValue: section.company.vknTckn
                validator: Rules.taxNumber()
                onChanged: value => { section.company.vknTckn = value ?? ""; section.form.validate() }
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
        initialValue: section.company.name
        validator: Rules.required()
        onChanged: value => { section.company.name = value ?? ""; section.form.validate() }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "company_owner_name"
            initialValue: section.company.contactName
            validator: Rules.requiredText()
            onChanged: value => { section.company.contactName = value ?? ""; section.form.validate() }
        }
        AppTextField {
            labelKey: "company_owner_surname"
            initialValue: section.company.contactSurname
            validator: Rules.requiredText()
            onChanged: value => { section.company.contactSurname = value ?? ""; section.form.validate() }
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
                section.company.mainCurrencyId = item.id
                section.form.validate()
            }
        }
        AppTextField {
            labelKey: "tax_office"
            initialValue: section.company.taxOfficeName
            validator: Rules.required()
            onChanged: value => { section.company.taxOfficeName = value ?? ""; section.form.validate() }
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "company_email"
            kind: "email"
            initialValue: section.company.companyEmail
            validator: Rules.requiredText()
            onChanged: value => { section.company.companyEmail = value ?? ""; section.form.validate() }
        }
        AppTextField {
            labelKey: "company_phone"
            kind: "phone"
            initialValue: section.company.companyPhone
            onChanged: value => { section.company.companyPhone = value ?? ""; section.form.validate() }
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            labelKey: "company_mersis_no"
            initialValue: section.company.mersisNo
            onChanged: value => { section.company.mersisNo = value ?? ""; section.form.validate() }
        }
        AppTextField {
            labelKey: "company_trade_register_no"
            initialValue: section.company.tradeRegisterNo
            onChanged: value => { section.company.tradeRegisterNo = value ?? ""; section.form.validate() }
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "company_owner_email"
        kind: "email"
        initialValue: section.company.contactEmail
        onChanged: value => { section.company.contactEmail = value ?? ""; section.form.validate() }
    }
    AppTextField {
        width: parent.width
        labelKey: "company_partner_code"
        // Blanks never enter the box; the code kept upper-case comes back into it.
        kind: "noBlanks"
        maxLength: 6
        readOnly: CompanyForms.partnerCodeLocked
        initialValue: section.company.partnerCode
        onChanged: value => {
            section.company.partnerCode = CompanyForms.partnerCodeOf(value ?? "")
            section.form.validate()
        }
    }
}
