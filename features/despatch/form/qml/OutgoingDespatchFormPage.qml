import QtQuick
import Brantel.Despatch

// The outgoing despatch in three steps: the parties, the information and the items.
DespatchFormPage {
    objectName: "OutgoingDespatchFormPage"
    outgoing: true
}
