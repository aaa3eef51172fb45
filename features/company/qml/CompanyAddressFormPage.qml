import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// A company address in two steps, the address and its contact; save checks both steps and
// adds or changes the address.
Rectangle {
    id: page
    objectName: "CompanyAddressFormPage"
    color: AppTheme.surface

    FormHelper { id: addressForm; name: "address" }
    FormHelper { id: contactForm; name: "contact" }

    // Back on a later step goes one step back; on the first it asks before the page closes.
    function back() {
        if (steps.currentIndex > 0)
            steps.back()
        else
            Modals.areYouSure(function() { Navigator.pop() })
    }
    // Set after the stepper's own guard, so that this one is asked first.
    Timer { running: true; interval: 0; onTriggered: Modals.guardBack(page, page.back) }
    Component.onDestruction: Modals.clearBackGuard(page)

    AppTopBar {
        id: topBar
        width: parent.width
        title: CompanyAddresses.companyAddressIsUpdate ? "edit" : "company_address_add"
        onBack: () => page.back()
    }
    MultiStepForm {
        id: steps
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        onComplete: () => CompanyAddresses.submit()

        FormStep {
            form: addressForm
            index: 0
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
                        // The form's messages show from the start, once its fields are there.
                        Timer { running: true; interval: 0; onTriggered: addressForm.validate() }
                        CompanyAddressForm {
                            width: parent.width
                            editor: CompanyAddresses.editor
                            form: addressForm
                            showTypePicker: true
                        }
                    }
                }
            }
        }
        FormStep {
            form: contactForm
            index: 1
            content: Component {
                Flickable {
                    contentHeight: contactColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: contactColumn
                        helper: contactForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        CompanyContactForm {
                            width: parent.width
                            editor: CompanyAddresses.editor
                            form: contactForm
                        }
                    }
                }
            }
        }
    }
}
