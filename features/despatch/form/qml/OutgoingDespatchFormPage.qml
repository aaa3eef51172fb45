import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The outgoing despatch in three steps: the parties, the information (leaving it forward saves
// the draft, created once and updated after) and the items, each saved at once against the
// draft; complete opens the success page. Back on the first step asks, then leads home.
Rectangle {
    id: page
    objectName: "OutgoingDespatchFormPage"
    color: AppTheme.surface

    FormHelper {
        id: partyForm
        name: "despatch_party_form_title"
        checksWhileEditing: true
    }
    FormHelper {
        id: informationForm
        name: "despatch_information_form_title"
        checksWhileEditing: true
    }
    FormHelper { id: itemsForm; name: "despatch_item_list_title" }

    component StepPage: Flickable {
        id: flick
        default property alias content: column.data
        property FormHelper helper
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        AppForm {
            id: column
            helper: flick.helper
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: flick.width - 2 * x
        }
    }

    // The back key on the first step leads home once the user says so.
    function leaveHome() {
        Modals.areYouSure(function() { Navigator.pushNamedAndRemoveAll("/home") })
    }
    // Set after the steps' own guard, so that this one wins on the first step.
    Timer {
        running: true
        interval: 0
        onTriggered: Modals.guardBack(page, function() {
            if (steps.currentIndex > 0)
                steps.back()
            else
                page.leaveHome()
        })
    }
    Component.onDestruction: Modals.clearBackGuard(page)

    AppTopBar {
        id: topBar
        width: parent.width
        title: "outgoing_despatches"
    }
    Component {
        id: totalsFooter
        OutgoingDespatchTotalsPanel {
            objectName: "formTotals"
            width: page.width
            showButtons: false
            showAmountInWords: true
        }
    }
    Component {
        id: addItemLabel
        Row {
            spacing: AppTheme.spaceS
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("add")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontLarge
                color: AppTheme.inkOnPrimary
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "add"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontLead
            }
        }
    }
    MultiStepForm {
        id: steps
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        checkedSteps: [0, 1]
        // A new despatch's form shows before its lists and defaults are in.
        enabled: OutgoingDespatchViewModel.formReady
        footerBuilder: index => index === 2 ? totalsFooter : null
        onComplete: () => OutgoingDespatchViewModel.complete()

        FormStep {
            form: partyForm
            index: 0
            content: Component {
                StepPage {
                    helper: partyForm
                    OutgoingDespatchPartyStep { width: parent.width }
                }
            }
        }
        FormStep {
            form: informationForm
            index: 1
            leaveAction: 1
            onLeave: () => new Promise(resolve => OutgoingDespatchViewModel.submitHeader(resolve))
            content: Component {
                StepPage {
                    helper: informationForm
                    OutgoingDespatchInformationStep { width: parent.width }
                }
            }
        }
        FormStep {
            form: itemsForm
            index: 2
            onEnter: () => {
                if (OutgoingDespatchItemViewModel.itemCount === 0)
                    OutgoingDespatchItemViewModel.openNewItem()
            }
            onAction: () => OutgoingDespatchItemViewModel.openNewItem()
            actionChild: addItemLabel
            content: Component {
                OutgoingDespatchItemListSection {}
            }
        }
    }
}
