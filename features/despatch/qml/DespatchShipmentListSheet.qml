import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The shipment stages: a tap opens the stage's form, its bin takes it away at once.
SheetScaffold {
    id: sheet
    objectName: "DespatchShipmentListSheet"
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL, parent ? parent.height * 0.8 : 600)

    readonly property var rows: OutgoingDespatchShipmentViewModel.stageRows

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: parent.width - 2 * x
            spacing: AppTheme.spaceS
            Item {
                width: parent.width
                implicitHeight: title.implicitHeight
                TranslatedText {
                    id: title
                    key: "despatch_shipment_form_title"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "shipmentListCount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("piece").replace("@PIECE", sheet.rows.length)
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            Repeater {
                model: sheet.rows
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "shipmentRow_" + index
                    width: column.width
                    height: texts.implicitHeight + 2 * AppTheme.spaceS
                    radius: AppTheme.radiusM
                    border.width: 1
                    border.color: AppTheme.divider
                    color: AppTheme.surface
                    TapHandler {
                        onTapped: OutgoingDespatchShipmentViewModel.editStage(row.modelData.index)
                    }
                    Column {
                        id: texts
                        x: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - remove.width - AppTheme.spaceM
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.modelData.typeKey.length > 0 ? qsTr(row.modelData.typeKey) : ""
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.modelData.identifier
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                    AppIconButton {
                        id: remove
                        objectName: "shipmentDelete_" + row.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("delete")
                        onClicked: OutgoingDespatchShipmentViewModel.deleteStage(row.modelData.index)
                    }
                }
            }
        }
    }
}
