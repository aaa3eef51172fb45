import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The exemption reasons the invoice's type offers, searchable by code and name; a tap closes
// the sheet and puts the reason on the line.
SheetScaffold {
    id: sheet
    objectName: "QuickTaxExemptsSheet"
    windowShare: 0.8

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        Text {
            objectName: "taxExemptTitle"
            width: parent.width
            text: InvoiceItems.taxExemptTitle
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "taxExemptSearch"
            width: parent.width
            hintKey: "search"
            onSearch: text => InvoiceItems.searchTaxExempts(text)
            onClear: () => InvoiceItems.searchTaxExempts("")
        }
    }
    PagedListView {
        objectName: "taxExemptRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: InvoiceItems.taxExemptRows
        onRefresh: () => InvoiceItems.searchTaxExempts("")
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            objectName: "taxExemptRow_" + index
            width: ListView.view.width
            height: Math.max(AppTheme.tileRowHeight, title.implicitHeight + 2 * AppTheme.spaceS)
            TapArea {
                anchors.fill: parent
                onTapped: InvoiceItems.chooseTaxExempt(row.index)
            }
            Text {
                id: title
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * x
                text: row.modelData.title
                wrapMode: Text.Wrap
                color: AppTheme.ink
            }
        }
    }
}
