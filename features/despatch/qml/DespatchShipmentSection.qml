import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The shipment stages of the despatch in a box: how many there are, a new one, and the list.
Column {
    id: section
    objectName: "DespatchShipmentSection"
    spacing: AppTheme.spaceS

    readonly property int count: OutgoingDespatchShipmentViewModel.shipmentCount

    TranslatedText {
        key: "despatch_shipment_form_title"
        font.pixelSize: AppTheme.fontLead
        font.weight: Font.DemiBold
    }
    Rectangle {
        width: section.width
        height: box.implicitHeight + 2 * AppTheme.spaceM
        radius: AppTheme.radiusM
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.divider
        Row {
            id: box
            x: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * x
            spacing: AppTheme.spaceS
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("local_shipping")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.secondaryText
            }
            Text {
                objectName: "despatchShipmentSummary"
                anchors.verticalCenter: parent.verticalCenter
                width: box.width - x - buttons.width - AppTheme.spaceS
                wrapMode: Text.WordWrap
                text: section.count === 0 ? qsTr("despatch_shipment_list_empty")
                                          : qsTr("despatch_shipment_list").replace("@COUNT", section.count)
                color: section.count === 0 ? AppTheme.secondaryText : AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
            Row {
                id: buttons
                anchors.verticalCenter: parent.verticalCenter
                spacing: AppTheme.spaceS
                AppButton {
                    objectName: "shipmentInfo"
                    visible: section.count > 0
                    variant: AppButton.Outlined
                    key: "shipment_info"
                    onClicked: OutgoingDespatchShipmentViewModel.showStageList()
                }
                AppButton {
                    objectName: "shipmentAdd"
                    variant: AppButton.Outlined
                    key: "add"
                    onClicked: OutgoingDespatchShipmentViewModel.openNewStage()
                }
            }
        }
    }
}
