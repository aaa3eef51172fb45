import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// An act's address: in two steps with its contact when adding or when the stored address has
// a contact, else on one page. Save checks the fields first; a failed save keeps everything.
Rectangle {
    id: page
    objectName: "ActAddressFormPage"
    color: AppTheme.surface

    FormHelper { id: addressForm; name: "address" }
    FormHelper { id: contactForm; name: "contact" }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "act_address_form_title"
    }
    Loader {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: ActAddresses.singlePageForm ? singlePage : steps
    }

    Component {
        id: addressSection
        // The loader around sets the width: the margins are the loader's.
        AppForm {
            helper: addressForm
            y: AppTheme.spaceL
            Timer { running: true; interval: 0; onTriggered: addressForm.validate() }
            ActAddressForm {
                width: parent.width
                editor: ActAddresses.editor
                form: addressForm
                showTypePicker: true
                typeLocked: ActAddresses.disableAddressTypes
            }
        }
    }
    Component {
        id: singlePage
        RequiredFieldsForm {
            objectName: "actAddressSinglePage"
            form: addressForm
            onSave: ActAddresses.submit()
            Item {
                width: parent.width
                height: singleLoader.implicitHeight + 2 * AppTheme.spaceL
                Loader {
                    id: singleLoader
                    x: AppTheme.spaceL
                    width: parent.width - 2 * x
                    sourceComponent: addressSection
                }
            }
        }
    }
    Component {
        id: steps
        MultiStepForm {
            objectName: "actAddressSteps"
            onComplete: () => ActAddresses.submit()
            FormStep {
                form: addressForm
                index: 0
                content: Component {
                    Flickable {
                        contentHeight: stepLoader.implicitHeight + 2 * AppTheme.spaceL
                        clip: true
                        Loader {
                            id: stepLoader
                            x: AppTheme.spaceL
                            width: parent.width - 2 * x
                            sourceComponent: addressSection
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
                            ActContactForm {
                                width: parent.width
                                editor: ActAddresses.editor
                                form: contactForm
                            }
                        }
                    }
                }
            }
        }
    }
}
