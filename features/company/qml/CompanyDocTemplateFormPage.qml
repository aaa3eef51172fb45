import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// A document-number template: name, prefix, type, description and notes. Every field writes
// into the view model's builder as it changes; save adds or changes the template.
Rectangle {
    id: page
    objectName: "CompanyDocTemplateFormPage"
    color: AppTheme.surface

    FormHelper { id: templateForm; name: "company_doc_template" }

    // The type in the builder; the picker opens on it.
    property var chosenType: typeOf(CompanyDocTemplates.typeValue())

    // The required messages show as soon as the form is there.
    Timer { running: true; interval: 0; onTriggered: templateForm.validate() }

    function typeOf(value) {
        for (const item of CompanyDocTemplates.templateTypes)
            if (item.value === value)
                return item
        return undefined
    }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "company_doc_template_form_app_bar_title"
    }
    RequiredFieldsForm {
        id: body
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: templateForm
        onSave: CompanyDocTemplates.submit()

        Item {
            width: parent.width
            height: fields.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: fields
                helper: templateForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    objectName: "templateInfoLabel"
                    width: parent.width
                    key: "company_doc_template_info"
                    font.weight: Font.DemiBold
                }
                AppTextField {
                    width: parent.width
                    labelKey: "company_doc_no_template_name"
                    initialValue: CompanyDocTemplates.field("name")
                    validator: Rules.requiredText()
                    onChanged: value => { CompanyDocTemplates.setField("name", value); templateForm.validate() }
                }
                AppTextField {
                    width: parent.width
                    labelKey: "company_doc_no_template_docNo_prefix"
                    maxLength: 3
                    initialValue: CompanyDocTemplates.field("docNoPrefix")
                    validator: Rules.requiredText()
                    onChanged: value => { CompanyDocTemplates.setField("docNoPrefix", value); templateForm.validate() }
                }
                DropdownField {
                    width: parent.width
                    labelKey: "company_doc_no_template_type"
                    items: CompanyDocTemplates.templateTypes
                    itemText: item => qsTr(item.label)
                    selectedValue: page.chosenType
                    validator: Rules.requiredText()
                    onChosen: item => {
                        if (!item)
                            return
                        page.chosenType = item
                        CompanyDocTemplates.pickType(item.value)
                        templateForm.setFieldValue("company_doc_no_template_type", qsTr(item.label))
                        templateForm.validate()
                    }
                }
                AppTextField {
                    width: parent.width
                    labelKey: "company_doc_no_template_description"
                    kind: "multiline"
                    initialValue: CompanyDocTemplates.field("description")
                    onChanged: value => CompanyDocTemplates.setField("description", value)
                }
                AppTextField {
                    width: parent.width
                    labelKey: "company_doc_no_template_docNotes"
                    kind: "multiline"
                    initialValue: CompanyDocTemplates.field("docNotes")
                    onChanged: value => CompanyDocTemplates.setField("docNotes", value)
                }
            }
        }
    }
}
