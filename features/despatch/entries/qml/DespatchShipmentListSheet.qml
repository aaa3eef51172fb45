import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The shipment stages: a tap opens the stage's form, its bin takes it away at once.
DespatchEntryListSheet {
    objectName: "DespatchShipmentListSheet"
    name: "shipment"
    titleKey: "despatch_shipment_form_title"
    rows: OutgoingDespatchShipmentViewModel.stageRows
    detailOf: row => row.identifier
    onEdit: index => OutgoingDespatchShipmentViewModel.editStage(index)
    onRemove: index => OutgoingDespatchShipmentViewModel.deleteStage(index)
}
