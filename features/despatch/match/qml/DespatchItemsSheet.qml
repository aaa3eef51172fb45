import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// Every item of the despatch note being matched again, as they were when the sheet opened.
SheetScaffold {
    id: sheet
    objectName: "DespatchItemsSheet"
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL, windowHeight * 0.8)
    cancelAction: () => Modals.closeTop()

    readonly property var items: IncomingDespatchMatchViewModel.itemDetailRows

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
            TranslatedText {
                width: parent.width
                key: "stock_list"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Text {
                objectName: "despatchItemsCount"
                text: qsTr("piece").replace("@PIECE", sheet.items.length)
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Repeater {
                model: sheet.items
                delegate: Rectangle {
                    id: itemCard
                    required property var modelData
                    required property int index
                    objectName: "despatchItemsRow_" + index
                    width: column.width
                    height: texts.implicitHeight + 2 * AppTheme.spaceM
                    radius: AppTheme.radiusM
                    color: AppTheme.surface
                    border.width: 1
                    border.color: AppTheme.border
                    Column {
                        id: texts
                        x: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * x
                        spacing: AppTheme.spaceXs
                        Text {
                            width: parent.width
                            text: itemCard.modelData.name
                            wrapMode: Text.WordWrap
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            text: itemCard.modelData.detail
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                }
            }
        }
    }
}
