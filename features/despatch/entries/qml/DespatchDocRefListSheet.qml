import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The referenced documents: a tap opens one's form, its bin takes it away at once.
DespatchEntryListSheet {
    id: list
    // The incoming form's view model when that form opened the list.
    property var viewModel: OutgoingDespatchDocViewModel
    objectName: "DespatchDocRefListSheet"
    name: "docRef"
    titleKey: "despatch_doc_form_title"
    rows: list.viewModel.rows
    onEdit: index => list.viewModel.editListed(index)
    onRemove: index => list.viewModel.deleteListed(index)
}
