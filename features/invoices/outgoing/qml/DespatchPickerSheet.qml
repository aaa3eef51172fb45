import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company's sent outgoing despatch notes not invoiced yet, of the invoice's receiver; a
// note already referenced is left out. The end of the list loads the next page.
SheetScaffold {
    id: sheet
    objectName: "DespatchPickerSheet"
    windowShare: 0.8

    Column {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        Text {
            objectName: "despatchPickerTitle"
            width: parent.width
            text: qsTr("despatches") + " " + qsTr("list_search")
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            id: search
            objectName: "despatchSearch"
            width: parent.width
            hintKey: "search"
            onClear: function() {
                search.clearText()
                DespatchDocRefs.searchDespatches("")
            }
            onSearch: text => DespatchDocRefs.searchDespatches(text)
        }
    }
    PagedListView {
        objectName: "despatchPickerRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceM
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: AppTheme.spaceXs
        model: DespatchDocRefs.despatchRows
        onLoadMore: DespatchDocRefs.loadMoreDespatches()
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: "despatchPickerRow" + index
            x: AppTheme.spaceL
            width: sheet.width - 2 * x
            height: rowTexts.implicitHeight + 2 * AppTheme.spaceS
            radius: AppTheme.radiusM
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
            Column {
                id: rowTexts
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: AppTheme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                spacing: AppTheme.spaceXs
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                    text: row.modelData.actName
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    text: row.modelData.docNo + (row.modelData.typeName ? "  ·  "
                                                                        + row.modelData.typeName
                                                                        : "")
                }
                Text {
                    width: parent.width
                    color: AppTheme.inactive
                    text: row.modelData.issueDate
                }
            }
            TapArea {
                anchors.fill: parent
                onTapped: DespatchDocRefs.pickDespatchById(row.modelData.id)
            }
        }
    }
}
