import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The draft's saved lines with their count; a tap opens the line in the item sheet, its bin
// deletes it once the user says so. Pulling the list reads the lines again.
Item {
    id: section
    objectName: "OutgoingDespatchItemListSection"
    // The incoming form's item view model when that form shows it.
    property var viewModel: OutgoingDespatchItemViewModel

    Item {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        height: Math.max(title.implicitHeight, countBadge.height)
        TranslatedText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            key: "despatch_item_details"
            font.weight: Font.DemiBold
        }
        DespatchBadge {
            id: countBadge
            objectName: "despatchItemCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: section.viewModel.itemCount > 0
            tone: "primary"
            label: qsTr("product_and_services_item_count")
                       .replace("@COUNT", section.viewModel.itemCount)
        }
    }
    PagedListView {
        objectName: "despatchItemRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: section.viewModel.rows
        onRefresh: () => section.viewModel.reload()
        delegate: Rectangle {
            id: rowCard
            required property int index
            required property var row
            objectName: "despatchItemRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            height: texts.implicitHeight + 2 * AppTheme.spaceM
            radius: AppTheme.radiusM
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
            scale: tap.pressed ? 0.95 : 1
            Behavior on scale { NumberAnimation { duration: 200 } }
            Column {
                id: texts
                x: AppTheme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * x - bin.width
                spacing: AppTheme.spaceXs
                Text {
                    objectName: "despatchItemName"
                    width: parent.width
                    text: rowCard.row.name
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "despatchItemDetail"
                    width: parent.width
                    text: rowCard.row.detail
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            TapArea {
                id: tap
                anchors.fill: parent
                onTapped: section.viewModel.editItem(rowCard.index)
            }
            AppIconButton {
                id: bin
                objectName: "despatchItemDelete_" + rowCard.index
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceXs
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: qsTr("delete")
                glyph: Icons.glyph("delete")
                color: AppTheme.badge
                onClicked: section.viewModel.askToDelete(rowCard.row.id)
            }
        }
    }
}
