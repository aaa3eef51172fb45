import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The acts to merge into, searched by name and paged as the list scrolls to its end; locked
// acts are not offered.
SheetScaffold {
    id: sheet
    objectName: "actMergePicker"
    windowShare: 0.8

    Column {
        id: top
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        Text {
            width: parent.width
            text: qsTr("act") + " " + qsTr("list_search")
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "actMergeSearch"
            width: parent.width
            text: ActMerge.searchText
            onSearch: text => ActMerge.search(text)
            onClear: () => ActMerge.search("")
        }
    }
    PagedListView {
        objectName: "actMergeRows"
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: ActMerge.rows
        onLoadMore: ActMerge.loadMore()
        delegate: CompanyRowCard {
            required property int index
            required property var row
            objectName: "actMergeRow_" + index
            width: ListView.view.width
            title: row.name
            showOptions: false
            onTap: () => ActMerge.pick(row.id)
        }
    }
}
