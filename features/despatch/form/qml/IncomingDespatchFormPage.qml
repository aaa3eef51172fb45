import QtQuick
import Brantel.Despatch

// A received despatch note entered by hand, or an incoming draft edited again, in three steps:
// the carrier and the sender, the header with the references and plates, and the items.
DespatchFormPage {
    objectName: "IncomingDespatchFormPage"
    outgoing: false
    partiesTitle: "despatch_sender_form_title"
}
