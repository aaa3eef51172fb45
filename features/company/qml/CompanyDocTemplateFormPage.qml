import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// A document-number template: name, prefix, type, description and notes, bound both ways to the
// view model's form; save adds or changes the template.
Rectangle {
    id: page
    objectName: "CompanyDocTemplateFormPage"
    color: AppTheme.surface

    FormHelper { id: templateForm; name: "company_doc_template" }

    readonly property DocNoTemplateForm docTemplate: CompanyDocTemplates.form
    // The type held; the picker opens on it.
    readonly property var chosenType: typeOf(docTemplate.type)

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
                    initialValue: page.docTemplate.name
                    validator: Rules.requiredText()
                    onChanged: value => { page.docTemplate.name = value ?? ""; templateForm.validate() }
                }
                AppTextField {
                    width: parent.width
                    labelKey: "company_doc_no_template_docNo_prefix"
                    maxLength: 3
                    // Kept upper-case, shown as typed.
                    keepsTypedText: true
                    initialValue: page.docTemplate.docNoPrefix
                    validator: Rules.requiredText()
                    onChanged: value => { page.docTemplate.docNoPrefix = value ?? ""; templateForm.validate() }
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
                        page.docTemplate.type = item.value
                        templateForm.validate()
                    }
                }
                AppTextField {
                    width: parent.width
                    labelKey: "company_doc_no_template_description"
                    kind: "multiline"
                    initialValue: page.docTemplate.description
                    onChanged: value => page.docTemplate.description = value ?? ""
                }
                AppTextField {
                    width: parent.width
                    labelKey: "company_doc_no_template_docNotes"
                    kind: "multiline"
                    initialValue: page.docTemplate.docNotes
                    onChanged: value => page.docTemplate.docNotes = value ?? ""
                }
            }
        }
    }
}
