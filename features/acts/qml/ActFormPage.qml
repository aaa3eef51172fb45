import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// A new act in three steps (the act, its contact, its address; only the act must be valid to
// move on), or a stored act on one page. A failed save keeps everything typed.
Rectangle {
    id: page
    objectName: "ActFormPage"
    color: AppTheme.surface

    FormHelper { id: actForm; name: "act" }
    FormHelper { id: contactHelper; name: "contact" }
    FormHelper { id: addressHelper; name: "address" }

    AppTopBar {
        id: topBar
        width: parent.width
        title: ActForms.isUpdateMode ? "act_update_form_app_bar_title" : "new_act"
    }
    Loader {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: ActForms.isUpdateMode ? updateLayout : createLayout
    }

    Component {
        id: updateLayout
        RequiredFieldsForm {
            objectName: "actUpdateLayout"
            form: actForm
            onSave: ActForms.save()
            Item {
                width: parent.width
                height: updateFields.implicitHeight + 2 * AppTheme.spaceL
                AppForm {
                    id: updateFields
                    helper: actForm
                    x: AppTheme.spaceL
                    y: AppTheme.spaceL
                    width: parent.width - 2 * x
                    ActFormScreen {
                        width: parent.width
                        form: actForm
                    }
                }
            }
        }
    }
    Component {
        id: createLayout
        MultiStepForm {
            objectName: "actCreateLayout"
            checkedSteps: [0]
            onComplete: () => ActForms.save()

            FormStep {
                form: actForm
                index: 0
                content: Component {
                    Flickable {
                        contentHeight: actColumn.implicitHeight + 2 * AppTheme.spaceL
                        clip: true
                        AppForm {
                            id: actColumn
                            helper: actForm
                            x: AppTheme.spaceL
                            y: AppTheme.spaceL
                            width: parent.width - 2 * x
                            ActFormScreen {
                                width: parent.width
                                form: actForm
                            }
                        }
                    }
                }
            }
            FormStep {
                form: contactHelper
                index: 1
                content: Component {
                    Flickable {
                        contentHeight: contactColumn.implicitHeight + 2 * AppTheme.spaceL
                        clip: true
                        AppForm {
                            id: contactColumn
                            helper: contactHelper
                            x: AppTheme.spaceL
                            y: AppTheme.spaceL
                            width: parent.width - 2 * x
                            ActContactForm {
                                width: parent.width
                                editor: ActForms.editor
                                form: contactHelper
                            }
                        }
                    }
                }
            }
            FormStep {
                form: addressHelper
                index: 2
                content: Component {
                    Flickable {
                        contentHeight: addressColumn.implicitHeight + 2 * AppTheme.spaceL
                        clip: true
                        AppForm {
                            id: addressColumn
                            helper: addressHelper
                            x: AppTheme.spaceL
                            y: AppTheme.spaceL
                            width: parent.width - 2 * x
                            Timer { running: true; interval: 0; onTriggered: addressHelper.validate() }
                            ActAddressForm {
                                width: parent.width
                                editor: ActForms.editor
                                form: addressHelper
                                showTypePicker: false
                            }
                        }
                    }
                }
            }
        }
    }
}
