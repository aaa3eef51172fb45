import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The incoming despatch's carrier, then its sender: found by tax number or name, its identity
// and address, and the delivery address unless the sender's own is used.
Column {
    id: step
    objectName: "IncomingDespatchPartyStep"
    spacing: AppTheme.spaceM

    DespatchCarrierSection {
        width: parent.width
        viewModel: IncomingDespatchPartyViewModel
    }
    HorizontalRule { width: parent.width }
    OutgoingDespatchPartyStep {
        width: parent.width
        viewModel: IncomingDespatchPartyViewModel
        titleKey: "despatch_sender_form_title"
        searchHintKey: "supplier_search"
    }
}
