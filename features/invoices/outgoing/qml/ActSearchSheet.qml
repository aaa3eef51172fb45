import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts
import Brantel.Invoices

// The receiver's act search: live search on the shared text, paged as the list reaches its
// end; a row hands its act to the step and closes the sheet; add opens the quick receiver form.
SheetScaffold {
    id: sheet
    objectName: "ActSearchSheet"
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
            objectName: "actSearchField"
            width: parent.width
            hideSearchButton: true
            text: InvoiceReceiver.searchText
            onSearch: text => InvoiceReceiver.search(text)
            onClear: () => InvoiceReceiver.search("")
            onAdd: text => InvoiceReceiver.startCreateForm(text)
        }
    }
    ListView {
        id: rows
        objectName: "actSearchRows"
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: InvoiceReceiver.searchRows
        onAtYEndChanged: if (atYEnd && count > 0 && contentHeight > height) InvoiceReceiver.loadMore()
        delegate: ActSearchTile {
            required property int index
            required property var modelData
            objectName: "actSearchRow_" + index
            width: ListView.view.width
            row: modelData
            onTap: () => {
                sheet.route.close()
                InvoiceReceiver.pickSearchRow(index)
            }
        }
    }
}
