import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The shipment stages of the despatch in a box: how many there are, a new one, and the list.
DespatchEntrySection {
    objectName: "DespatchShipmentSection"
    name: "shipment"
    titleKey: "despatch_shipment_form_title"
    emptyKey: "despatch_shipment_list_empty"
    listKey: "despatch_shipment_list"
    infoKey: "shipment_info"
    glyph: "local_shipping"
    count: OutgoingDespatchShipmentViewModel.shipmentCount
    onAdd: OutgoingDespatchShipmentViewModel.openNewStage()
    onInfo: OutgoingDespatchShipmentViewModel.showStageList()
}
