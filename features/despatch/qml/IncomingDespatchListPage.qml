import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The current company's incoming despatch notes of a range, twenty at a time; every first page
// first fetches the provider's notes of the range. A card's sheet confirms, rejects, imports or
// previews; "more" imports a chosen range from the provider or exports the list.
ListPageScaffold {
    id: page
    objectName: "IncomingDespatchListPage"
    addLabel: "new_despatch"
    onAdd: () => IncomingDespatchViewModel.openNewForm()
    Component.onDestruction: DespatchPages.listPageEnded(false)

    Component {
        id: moreSheet
        OptionsSheet {
            titleKey: "other"
            tiles: [{ labelKey: "import_via_svc_provider", glyph: Icons.glyph("file_download"),
                      enabled: DespatchPages.canImportFromProvider,
                      onPressed: () => {
                          Modals.closeTop()
                          Modals.openSheet(Qt.resolvedUrl("IncomingDespatchImportSheet.qml"))
                      } },
                    { labelKey: "export_excel", glyph: Icons.glyph("file_upload"),
                      onPressed: () => DespatchPages.exportExcel(false) }]
        }
    }

    DespatchListHeader {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        outgoing: false
        titleKey: "incoming_despatches"
        count: DespatchPages.incomingCount
        dateFilter: DespatchPages.incomingDateFilter
        onFilter: () => Modals.openSheet(Qt.resolvedUrl("DespatchFilterSheet.qml"),
                                         { outgoing: false })
        onMore: () => Modals.openSheet(moreSheet)
        onMatch: () => IncomingDespatchMatchViewModel.openUnmatchedPage()
        onRangeChosen: rows.positionViewAtBeginning()
    }
    PagedListView {
        id: rows
        objectName: "incomingDespatchRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: DespatchPages.incomingRows
        onRefresh: () => DespatchPages.reload(false)
        // Listening from the first-load timer on.
        onLoadMore: if (page.firstLoadStarted) DespatchPages.loadMore(false)
        delegate: IncomingDespatchListItem {
            required property int index
            required property var row
            despatch: row
            objectName: "incomingDespatchRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            onTap: () => DespatchPages.openActions(false, row.id)
        }
    }
}
