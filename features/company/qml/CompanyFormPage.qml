import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// A new company in three steps (the company, its contact, its address), or a stored company
// on one page. Save checks the fields first; a failed save keeps everything typed.
Rectangle {
    id: page
    objectName: "CompanyFormPage"
    color: AppTheme.surface

    // Whatever road led here, the form opens ready to save, its currencies, countries and
    // cities loading. The sections are built after that, so that what they set up when they
    // are built (the address's country, the contact's title) goes into the form's builders.
    property bool prepared: false
    Component.onCompleted: {
        CompanyForms.formPageShown()
        prepared = true
    }

    FormHelper { id: companyForm; name: "company" }
    FormHelper { id: contactStepForm; name: "contact" }
    FormHelper { id: addressForm; name: "address" }

    AppTopBar {
        id: topBar
        width: parent.width
        title: CompanyForms.isUpdateMode ? "company_update_form_app_bar_title" : "new_company"
    }
    Loader {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: page.prepared
        sourceComponent: CompanyForms.isUpdateMode ? editBody : createBody
    }

    Component {
        id: editBody
        RequiredFieldsForm {
            objectName: "companyEditBody"
            form: companyForm
            onSave: CompanyForms.submitForm()
            Item {
                width: parent.width
                height: editFields.implicitHeight + 2 * AppTheme.spaceL
                AppForm {
                    id: editFields
                    helper: companyForm
                    x: AppTheme.spaceL
                    y: AppTheme.spaceL
                    width: parent.width - 2 * x
                    CompanyForm {
                        width: parent.width
                        form: companyForm
                    }
                }
            }
        }
    }
    Component {
        id: createBody
        MultiStepForm {
            objectName: "companyCreateSteps"
            onComplete: () => CompanyForms.submitForm()

            FormStep {
                form: companyForm
                index: 0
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
                            CompanyForm {
                                width: parent.width
                                form: companyForm
                            }
                        }
                    }
                }
            }
            FormStep {
                form: contactStepForm
                index: 1
                content: Component {
                    Flickable {
                        contentHeight: contactColumn.implicitHeight + 2 * AppTheme.spaceL
                        clip: true
                        AppForm {
                            id: contactColumn
                            helper: contactStepForm
                            x: AppTheme.spaceL
                            y: AppTheme.spaceL
                            width: parent.width - 2 * x
                            CompanyContactForm {
                                width: parent.width
                                editor: CompanyForms.editor
                                form: contactStepForm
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
                            CompanyAddressForm {
                                width: parent.width
                                editor: CompanyForms.editor
                                form: addressForm
                                showTypePicker: false
                            }
                        }
                    }
                }
            }
        }
    }
}
