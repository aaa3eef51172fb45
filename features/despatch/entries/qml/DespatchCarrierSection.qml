import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The carrier of the despatch: its name, or that none is chosen, with the act picker of
// carriers and a clear button.
Column {
    id: section
    objectName: "DespatchCarrierSection"
    spacing: AppTheme.spaceM
    // The incoming form's party view model when that form shows the carrier.
    property var viewModel: OutgoingDespatchPartyViewModel

    Item {
        width: parent.width
        implicitHeight: Math.max(carrierTitle.implicitHeight, carrierClear.implicitHeight)
        TranslatedText {
            id: carrierTitle
            anchors.verticalCenter: parent.verticalCenter
            key: "despatch_carrier_form_title"
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        AppIconButton {
            id: carrierClear
            objectName: "carrierClear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("clear")
            onClicked: section.viewModel.clearCarrier()
        }
    }
    Item {
        width: parent.width
        implicitHeight: Math.max(carrierText.implicitHeight, carrierButton.implicitHeight)
        Text {
            id: carrierText
            objectName: "carrierName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - carrierButton.width - AppTheme.spaceS
            elide: Text.ElideRight
            text: section.viewModel.hasCarrier ? section.viewModel.carrierName
                                               : qsTr("despatch_carrier_not_selected")
            color: section.viewModel.hasCarrier ? AppTheme.ink : AppTheme.secondaryText
        }
        AppButton {
            id: carrierButton
            objectName: "carrierPick"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            variant: AppButton.Outlined
            key: section.viewModel.hasCarrier ? "edit" : "add"
            onClicked: section.viewModel.pickCarrier()
        }
    }
}
