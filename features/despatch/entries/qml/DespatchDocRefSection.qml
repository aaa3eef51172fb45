import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The documents the despatch refers to (orders, printed despatch notes) in a box.
DespatchEntrySection {
    objectName: "DespatchDocRefSection"
    name: "docRef"
    titleKey: "despatch_doc_form_title"
    emptyKey: "despatch_doc_list_empty"
    listKey: "despatch_doc_list"
    infoKey: "doc_info"
    glyph: "description"
    count: OutgoingDespatchDocViewModel.entryCount
    onAdd: OutgoingDespatchDocViewModel.openNewEntry()
    onInfo: OutgoingDespatchDocViewModel.showEntryList()
}
