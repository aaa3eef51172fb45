import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The current company's outgoing despatch notes of a range, newest first, twenty at a time: a
// card's sheet offers what its status allows; the filter narrows the list, "more" exports it.
// The page does not load itself: whoever opens it loads the first page.
ListPageScaffold {
    id: page
    objectName: "OutgoingDespatchListPage"
    addLabel: "new_despatch"
    onAdd: () => OutgoingDespatchViewModel.openNewForm()
    Component.onDestruction: DespatchPages.listPageEnded(true)

    Component {
        id: moreSheet
        OptionsSheet {
            titleKey: "other"
            tiles: [{ labelKey: "export_excel", glyph: Icons.glyph("file_upload"),
                      onPressed: () => DespatchPages.exportExcel(true) }]
        }
    }

    DespatchListHeader {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        outgoing: true
        titleKey: "outgoing_despatches"
        count: DespatchPages.outgoingCount
        dateFilter: DespatchPages.outgoingDateFilter
        onFilter: () => Modals.openSheet(Qt.resolvedUrl("DespatchFilterSheet.qml"),
                                         { outgoing: true })
        onMore: () => Modals.openSheet(moreSheet)
        onRangeChosen: rows.positionViewAtBeginning()
    }
    PagedListView {
        id: rows
        objectName: "outgoingDespatchRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: DespatchPages.outgoingRows
        onRefresh: () => DespatchPages.reload(true)
        // Listening from the first-load timer on.
        onLoadMore: if (page.firstLoadStarted) DespatchPages.loadMore(true)
        delegate: OutgoingDespatchListItem {
            required property int index
            required property var row
            despatch: row
            objectName: "outgoingDespatchRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            onTap: () => DespatchPages.openActions(true, row.id)
        }
    }
}
