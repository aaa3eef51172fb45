import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The transport equipment: a tap opens an entry's form, its bin takes it away at once.
DespatchEntryListSheet {
    id: list
    // The incoming form's view model when that form opened the list.
    property var viewModel: OutgoingDespatchTransportViewModel
    objectName: "DespatchTransportListSheet"
    name: "transport"
    titleKey: "despatch_transport_form_title"
    rows: list.viewModel.rows
    onEdit: index => list.viewModel.editListed(index)
    onRemove: index => list.viewModel.deleteListed(index)
}
