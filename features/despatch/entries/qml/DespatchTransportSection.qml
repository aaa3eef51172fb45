import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The despatch's transport equipment (trailer plates) in a box.
DespatchEntrySection {
    objectName: "DespatchTransportSection"
    name: "transport"
    titleKey: "despatch_transport_form_title"
    emptyKey: "despatch_transport_list_empty"
    listKey: "despatch_transport_list"
    infoKey: "transport_info"
    glyph: "local_shipping"
    count: OutgoingDespatchTransportViewModel.entryCount
    onAdd: OutgoingDespatchTransportViewModel.openNewEntry()
    onInfo: OutgoingDespatchTransportViewModel.showEntryList()
}
