import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The act's own fields: tax number with its check, title or name and surname, currency, tax
// office, act type, scenario and the e-mail options, bound both ways to the act's form. In the
// create layout the check fills the contact and address steps too.
Column {
    id: section
    objectName: "actFormScreen"
    required property FormHelper form
    readonly property bool updating: ActForms.isUpdateMode
    readonly property ActForm act: ActForms.form
    readonly property int digits: act.vknTckn.length
    readonly property bool abroad: act.isAbroadCustomer
    readonly property bool identityEditable: ActForms.manualEntry || updating
    spacing: AppTheme.spaceM

    function byKey(list, key, value) {
        for (const item of list)
            if (item[key] === value)
                return item
        return undefined
    }
    // Required only while the typed tax number has this many digits.
    function requiredFor(length) {
        return section.digits === length ? Rules.required() : undefined
    }

    Connections {
        target: ActForms
        function onReleaseTaxNumberFocus() { section.forceActiveFocus() }
    }

    TranslatedText {
        width: parent.width
        key: "act_form_title"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    FocusScope {
        id: taxNumberRow
        objectName: "actTaxNumberRow"
        width: parent.width
        height: visible ? taxNumber.implicitHeight : 0
        visible: !section.abroad
        // Leaving the number checks it in the create layout; the search button does in both.
        onActiveFocusChanged: {
            if (!activeFocus && !section.updating)
                ActForms.checkTaxNumber(false, false)
        }
        Row {
            spacing: AppTheme.spaceXs
            AppTextField {
                id: taxNumber
                objectName: "actTaxNumber"
                width: section.width - searchButton.width - clearButton.width - 2 * AppTheme.spaceXs
                labelKey: "vkntckn"
                kind: "taxNumber"
                initialValue: section.act.vknTckn
                validator: section.act.rule("vknTckn")
                onChanged: value => { section.act.vknTckn = value ?? ""; section.form.validate() }
                onSubmitted: section.forceActiveFocus()
            }
            AppIconButton {
                id: clearButton
                objectName: "actTaxNumberClear"
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("close")
                onClicked: ActForms.clearTaxNumber()
            }
            AppIconButton {
                id: searchButton
                objectName: "actTaxNumberSearch"
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("search")
                onClicked: ActForms.checkTaxNumber(true, taxNumberRow.activeFocus)
            }
        }
    }
    AppTextField {
        objectName: "actTitle"
        width: parent.width
        labelKey: "title"
        enabled: section.identityEditable
        initialValue: section.act.title
        validator: section.requiredFor(10)
        onChanged: value => { section.act.title = value ?? ""; section.form.validate() }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            objectName: "actName"
            labelKey: "name"
            enabled: section.digits === 11 && section.identityEditable
            initialValue: section.act.name
            validator: section.requiredFor(11)
            onChanged: value => { section.act.name = value ?? ""; section.form.validate() }
        }
        AppTextField {
            objectName: "actSurname"
            labelKey: "surname"
            enabled: section.digits === 11 && section.identityEditable
            initialValue: section.act.surname
            validator: section.requiredFor(11)
            onChanged: value => { section.act.surname = value ?? ""; section.form.validate() }
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        DropdownField {
            objectName: "actCurrency"
            labelKey: "currency"
            items: ActForms.currencies
            itemText: item => item.name
            selectedValue: section.byKey(ActForms.currencies, "id", section.act.mainCurrencyId)
            searchThreshold: 2000
            validator: Rules.required()
            onChosen: item => {
                if (!item)
                    return
                section.act.mainCurrencyId = item.id
                section.form.validate()
            }
        }
        AppTextField {
            objectName: "actTaxOffice"
            labelKey: "tax_office"
            initialValue: section.act.taxOfficeName
            onChanged: value => { section.act.taxOfficeName = value ?? ""; section.form.validate() }
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        DropdownField {
            objectName: "actType"
            labelKey: "act_type"
            items: ActForms.actTypes
            itemText: item => qsTr(item.key)
            selectedValue: section.byKey(ActForms.actTypes, "value", section.act.type)
            validator: Rules.required()
            onChosen: item => {
                if (!item)
                    return
                section.act.type = item.value
                section.form.validate()
            }
        }
        DropdownField {
            objectName: "actScenario"
            labelKey: "scenario"
            items: ActForms.scenarios
            itemText: item => item.text
            selectedValue: section.byKey(ActForms.scenarios, "value", section.act.scenario)
            validator: Rules.required()
            onChosen: item => {
                if (!item)
                    return
                ActForms.pickScenario(item.value)
                section.form.validate()
            }
        }
    }
    Row {
        spacing: AppTheme.spaceXs
        AppTextField {
            objectName: "actInvoiceEmail"
            width: section.width - addEmail.width - AppTheme.spaceXs
            labelKey: "email"
            kind: "email"
            initialValue: section.act.sendInvoiceEmail
            validator: section.act.sendEmailAfterIntegration
                       ? Rules.emailField() : Rules.email(qsTr("please_type_valid_email"))
            onChanged: value => { section.act.sendInvoiceEmail = value ?? ""; section.form.validate() }
        }
        AppIconButton {
            id: addEmail
            objectName: "actAddEmail"
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("add")
            onClicked: Modals.openSheet(addEmailSheet)
        }
    }
    Item {
        objectName: "actAdditionalEmailsInfo"
        width: section.width
        height: infoRow.height
        Row {
            id: infoRow
            spacing: AppTheme.spaceXs
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("info")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontBody
                color: AppTheme.primary
            }
            TranslatedText {
                width: section.width - AppTheme.spaceXxl
                key: "additional_emails_info"
                wrapMode: Text.WordWrap
                font.pixelSize: AppTheme.fontCaption
            }
        }
        TapArea {
            anchors.fill: parent
            onTapped: Modals.openSheet(emailListSheet)
        }
    }
    Loader {
        width: parent.width
        active: ActForms.showOpenAddress
        visible: active
        sourceComponent: AppTextField {
            objectName: "actOpenAddress"
            labelKey: "open_address"
            kind: "multiline"
            initialValue: section.act.actFullAddress
            onChanged: value => section.act.actFullAddress = value ?? ""
        }
    }
    LabeledSwitchTile {
        objectName: "actSendEmailSwitch"
        width: parent.width
        labelKey: "send_email_after_integration"
        value: section.act.sendEmailAfterIntegration
        onChanged: value => section.act.sendEmailAfterIntegration = value === true
    }
    LabeledSwitchTile {
        objectName: "actLegalNameSwitch"
        width: parent.width
        visible: section.digits === 10
        labelKey: "use_legal_name"
        value: section.act.useActLegalName
        onChanged: value => section.act.useActLegalName = value === true
    }

    Component {
        id: addEmailSheet
        SheetScaffold {
            id: sheet
            objectName: "actAddEmailSheet"
            property string typed: ""
            implicitHeight: sheetColumn.implicitHeight + 2 * AppTheme.spaceL
            FormHelper { id: emailForm; name: "additional_emails" }
            function add() {
                if (!emailForm.validate())
                    return
                ActForms.addEmail(sheet.typed)
                sheet.route.close()
            }
            Keys.onReturnPressed: sheet.add()
            Keys.onEnterPressed: sheet.add()
            Column {
                id: sheetColumn
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: sheet.width - 2 * x
                spacing: AppTheme.spaceM
                TranslatedText {
                    width: parent.width
                    key: "additional_emails"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                TranslatedText {
                    width: parent.width
                    key: "additional_emails_desc"
                    wrapMode: Text.WordWrap
                }
                AppForm {
                    helper: emailForm
                    width: parent.width
                    AppTextField {
                        objectName: "actAdditionalEmail"
                        width: parent.width
                        labelKey: "email"
                        kind: "email"
                        validator: Rules.emailField()
                        onChanged: value => sheet.typed = value || ""
                    }
                }
                AppButton {
                    objectName: "actAddEmailButton"
                    width: parent.width
                    height: AppTheme.controlHeight
                    key: "add"
                    onClicked: sheet.add()
                }
            }
        }
    }
    Component {
        id: emailListSheet
        SheetScaffold {
            id: list
            objectName: "actEmailListSheet"
            implicitHeight: Math.min(listColumn.implicitHeight + 2 * AppTheme.spaceL,
                                     AppTheme.designHeight / 2)
            Column {
                id: listColumn
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: list.width - 2 * x
                spacing: AppTheme.spaceS
                TranslatedText {
                    width: parent.width
                    key: "other_emails"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                EmptyState {
                    width: parent.width
                    visible: ActForms.additionalEmails.length === 0
                }
                Repeater {
                    model: ActForms.additionalEmails
                    delegate: Item {
                        id: emailRow
                        required property int index
                        required property string modelData
                        width: listColumn.width
                        height: AppTheme.actEmailRowHeight
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: emailRow.modelData
                            color: AppTheme.ink
                            font.pixelSize: AppTheme.fontBody
                        }
                        AppIconButton {
                            objectName: "actRemoveEmail_" + emailRow.index
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: Icons.glyph("delete")
                            onClicked: {
                                ActForms.removeEmail(emailRow.index)
                                if (ActForms.additionalEmails.length === 0)
                                    list.route.close()
                            }
                        }
                    }
                }
            }
        }
    }
}
