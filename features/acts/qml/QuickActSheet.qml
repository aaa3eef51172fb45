import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts

// The quick act picker: a search box (with an add button when a new act can be made here)
// over the acts with their balances; a tap hands the act to the form that opened it.
SheetScaffold {
    id: sheet
    objectName: "quickActSheet"
    windowShare: 0.8

    Column {
        id: top
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "select_acts"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "quickActSearch"
            width: parent.width
            text: QuickActs.searchText
            hideSearchButton: true
            onSearch: text => QuickActs.search(text)
            onClear: () => QuickActs.clearSearch()
            onAdd: QuickActs.canAdd() ? () => QuickActs.add() : null
        }
    }
    PagedListView {
        objectName: "quickActRows"
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: QuickActs.rows
        onLoadMore: QuickActs.loadMore()
        delegate: ActSearchTile {
            required property int index
            objectName: "quickActRow_" + index
            width: ListView.view.width
            onTap: () => QuickActs.choose(row.id)
        }
    }
}
