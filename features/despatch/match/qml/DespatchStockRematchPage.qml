import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The items of one received despatch note that may be tied to other stocks: the note's card
// (a tap lists all its items), then a row per item; "rematch" sends the pending matches.
ListPageScaffold {
    id: page
    objectName: "DespatchStockRematchPage"
    title: "rematch_stocks_or_services"
    addLabel: "rematch"
    onAdd: IncomingDespatchMatchViewModel.selectedItemCount > 0
           ? () => IncomingDespatchMatchViewModel.match() : null

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "rematch_stocks_or_services"
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        TranslatedText {
            width: parent.width
            key: "rematch_stocks_or_services_desc"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        IncomingDespatchListItem {
            objectName: "rematchDespatch"
            width: parent.width
            headerForm: true
            despatch: IncomingDespatchMatchViewModel.rematchDespatchRow
            onTap: () => Modals.openSheet(Qt.resolvedUrl("DespatchItemsSheet.qml"))
        }
        TranslatedText {
            width: parent.width
            key: "rematchable_stocks_or_services"
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "matchCounter"
            text: IncomingDespatchMatchViewModel.pendingCount + "/"
                  + qsTr("piece").replace("@PIECE", IncomingDespatchMatchViewModel.rematchableCount)
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontCaption
        }
    }
    PagedListView {
        id: rows
        objectName: "rematchRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceM
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: IncomingDespatchMatchViewModel.rematchableCount
        onRefresh: () => IncomingDespatchMatchViewModel.reloadRematch()
        footer: Item { width: 1; height: AppTheme.despatchMatchButtonRoom }
        delegate: DespatchItemMatchRow {
            required property int index
            objectName: "matchRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            rematch: true
            row: IncomingDespatchMatchViewModel.rematchRows[index] || ({})
        }
    }
}
