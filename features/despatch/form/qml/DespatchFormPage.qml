import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// A despatch form in three steps, each saved at once against the draft: the parties (the
// carrier and the sender of a received one), the information or header (leaving it forward
// saves the draft, created once and updated after) and the items; complete opens the success
// page. Back on the first step asks, then leads home from an outgoing form and closes an
// incoming one.
Rectangle {
    id: page
    // Which direction's view models the steps edit.
    property bool outgoing: true
    // The first step's title, given as a text: the step header reads the titles once the steps
    // are in, before any binding of the page is evaluated.
    property alias partiesTitle: partyForm.name
    readonly property var formModel: outgoing ? OutgoingDespatchViewModel : IncomingDespatchViewModel
    readonly property var itemModel: outgoing ? OutgoingDespatchItemViewModel
                                              : IncomingDespatchItemViewModel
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

    // The back key on the first step leaves once the user says so.
    function leave() {
        Modals.areYouSure(function() {
            if (page.outgoing)
                Navigator.pushNamedAndRemoveAll("/home")
            else
                Navigator.pop()
        })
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
        title: page.outgoing ? "outgoing_despatches" : "incoming_despatches"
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
    // The first two steps of each direction.
    Component {
        id: outgoingParties
        StepPage {
            helper: partyForm
            OutgoingDespatchPartyStep { width: parent.width }
        }
    }
    Component {
        id: incomingParties
        StepPage {
            helper: partyForm
            IncomingDespatchPartyStep { width: parent.width }
        }
    }
    Component {
        id: outgoingInformation
        StepPage {
            helper: informationForm
            OutgoingDespatchInformationStep { width: parent.width }
        }
    }
    Component {
        id: incomingHeader
        StepPage {
            helper: informationForm
            IncomingDespatchHeaderStep { width: parent.width }
        }
    }
    MultiStepForm {
        id: steps
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        checkedSteps: page.outgoing ? [0, 1] : [0]
        // A new outgoing despatch's form shows before its lists and defaults are in.
        enabled: !page.outgoing || OutgoingDespatchViewModel.formReady
        footerBuilder: index => index === 2 ? totalsFooter : null
        onComplete: () => page.formModel.complete()

        FormStep {
            form: partyForm
            index: 0
            content: page.outgoing ? outgoingParties : incomingParties
        }
        FormStep {
            form: informationForm
            index: 1
            leaveAction: 1
            onLeave: () => new Promise(resolve => page.formModel.submitHeader(resolve, page))
            // A received despatch's header step adds a plate.
            onAction: page.outgoing ? undefined : () => IncomingDespatchTransportViewModel.add()
            content: page.outgoing ? outgoingInformation : incomingHeader
        }
        FormStep {
            form: itemsForm
            index: 2
            // An outgoing form opens a new item on an empty list.
            onEnter: () => {
                if (page.outgoing && OutgoingDespatchItemViewModel.itemCount === 0)
                    OutgoingDespatchItemViewModel.openNewItem()
            }
            onAction: () => page.itemModel.openNewItem()
            actionChild: addItemLabel
            content: Component {
                OutgoingDespatchItemListSection { viewModel: page.itemModel }
            }
        }
    }
}
