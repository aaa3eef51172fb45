import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The transport equipment: a tap opens an entry's form, its bin takes it away at once.
DespatchEntryListSheet {
    objectName: "DespatchTransportListSheet"
    name: "transport"
    titleKey: "despatch_transport_form_title"
    rows: OutgoingDespatchTransportViewModel.rows
    onEdit: index => OutgoingDespatchTransportViewModel.editListed(index)
    onRemove: index => OutgoingDespatchTransportViewModel.deleteListed(index)
}
