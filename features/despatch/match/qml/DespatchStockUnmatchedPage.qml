import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The received items of a range that are tied to no stock yet, by their despatch note: each
// row settles its item's match; "match" sends the pending ones together and closes the page.
ListPageScaffold {
    id: page
    objectName: "DespatchStockUnmatchedPage"
    title: "unmatched_stocks_or_services"
    addLabel: "match"
    onAdd: IncomingDespatchMatchViewModel.selectedItemCount > 0
           ? () => IncomingDespatchMatchViewModel.match() : null

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL + AppTheme.despatchMatchButtonRoom
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: parent.width - 2 * x
            spacing: AppTheme.spaceM
            TranslatedText {
                width: parent.width
                key: "unmatched_stocks_or_services"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.DemiBold
            }
            TranslatedText {
                width: parent.width
                key: "unmatched_stocks_or_services_desc"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Item {
                width: parent.width
                implicitHeight: Math.max(counter.implicitHeight, range.implicitHeight)
                Text {
                    id: counter
                    objectName: "matchCounter"
                    anchors.verticalCenter: parent.verticalCenter
                    text: IncomingDespatchMatchViewModel.pendingCount + "/"
                          + qsTr("piece").replace("@PIECE",
                                                  IncomingDespatchMatchViewModel.unmatchedCount)
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    id: range
                    objectName: "matchRange"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: IncomingDespatchMatchViewModel.rangeText
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            DateRangeFilterSelector {
                objectName: "matchDateRange"
                selectedType: IncomingDespatchMatchViewModel.rangeType
                onChanged: type => IncomingDespatchMatchViewModel.chooseRange(type)
                onRemoved: IncomingDespatchMatchViewModel.chooseRange(0)
            }
            EmptyState {
                width: parent.width
                visible: IncomingDespatchMatchViewModel.unmatchedCount === 0
            }
            Repeater {
                model: IncomingDespatchMatchViewModel.unmatchedGroups
                delegate: Column {
                    id: group
                    required property var modelData
                    width: column.width
                    spacing: AppTheme.spaceS
                    Row {
                        spacing: AppTheme.spaceS
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Icons.text("description")
                            font.family: Icons.family
                            font.pixelSize: AppTheme.fontLead
                            color: AppTheme.secondaryText
                        }
                        Text {
                            objectName: "matchGroupTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("despatch") + ": " + group.modelData.docNo
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                    }
                    HorizontalRule { width: parent.width }
                    Repeater {
                        model: group.modelData.items
                        delegate: DespatchItemMatchRow {
                            required property int modelData
                            objectName: "matchRow_" + modelData
                            width: group.width
                            index: modelData
                            row: IncomingDespatchMatchViewModel.unmatchedRows[modelData] || ({})
                        }
                    }
                }
            }
        }
    }
}
