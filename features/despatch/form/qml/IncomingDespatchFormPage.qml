import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// A received despatch note entered by hand, or an incoming draft edited again, in three steps:
// the carrier and the sender, the header with the references and plates (leaving it forward
// saves the draft), and the items, each saved at once against the draft; complete opens the
// success page. Back on the first step asks, then closes the form.
Rectangle {
    id: page
    objectName: "IncomingDespatchFormPage"
    color: AppTheme.surface

    FormHelper {
        id: partyForm
        name: "despatch_sender_form_title"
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

    function leave() {
        Modals.areYouSure(function() { Navigator.pop() })
    }
    // Set after the steps' own guard, so that this one wins on the first step.
    Timer {
        running: true
        interval: 0
        onTriggered: Modals.guardBack(page, function() {
            if (steps.currentIndex > 0)
                steps.back()
            else
                page.leave()
        })
    }
    Component.onDestruction: Modals.clearBackGuard(page)

    AppTopBar {
        id: topBar
        width: parent.width
        title: "incoming_despatches"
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
        id: addLabel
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
        checkedSteps: [0]
        footerBuilder: index => index === 2 ? totalsFooter : null
        onComplete: () => IncomingDespatchViewModel.complete()

        FormStep {
            form: partyForm
            index: 0
            content: Component {
                StepPage {
                    helper: partyForm
                    IncomingDespatchPartyStep { width: parent.width }
                }
            }
        }
        FormStep {
            id: headerStep
            form: informationForm
            index: 1
            leaveAction: 1
            onLeave: () => new Promise(resolve => IncomingDespatchViewModel.submitHeader(resolve))
            onAction: () => IncomingDespatchTransportViewModel.add()
            content: Component {
                StepPage {
                    helper: informationForm
                    IncomingDespatchHeaderStep { width: parent.width }
                }
            }
        }
        FormStep {
            form: itemsForm
            index: 2
            onAction: () => IncomingDespatchItemViewModel.openNewItem()
            actionChild: addLabel
            content: Component {
                OutgoingDespatchItemListSection { viewModel: IncomingDespatchItemViewModel }
            }
        }
    }
}
