import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The withholding ratios, searchable by code and name; a tap closes the sheet and puts the
// ratio on the line.
SheetScaffold {
    id: sheet
    objectName: "QuickTevkifatSheet"
    windowShare: 0.8

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "select_tevkifat_reason"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "tevkifatSearch"
            width: parent.width
            hintKey: "search"
            onSearch: text => ItemTaxes.searchTevkifat(text)
            onClear: () => ItemTaxes.searchTevkifat("")
        }
    }
    PagedListView {
        objectName: "tevkifatRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: ItemTaxes.tevkifatRows
        onRefresh: () => ItemTaxes.searchTevkifat("")
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            objectName: "tevkifatRow_" + index
            width: ListView.view.width
            height: AppTheme.tileRowHeight
            TapArea {
                anchors.fill: parent
                onTapped: ItemTaxes.chooseTevkifat(row.index)
            }
            Text {
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * x - rate.width
                text: row.modelData.title
                elide: Text.ElideRight
                color: AppTheme.ink
            }
            Text {
                id: rate
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.rate
                color: AppTheme.badge
                font.weight: Font.DemiBold
            }
        }
    }
}
