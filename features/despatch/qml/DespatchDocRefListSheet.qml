import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The referenced documents: a tap opens one's form, its bin takes it away at once.
DespatchEntryListSheet {
    objectName: "DespatchDocRefListSheet"
    name: "docRef"
    titleKey: "despatch_doc_form_title"
    rows: OutgoingDespatchDocViewModel.rows
    onEdit: index => OutgoingDespatchDocViewModel.editListed(index)
    onRemove: index => OutgoingDespatchDocViewModel.deleteListed(index)
}
