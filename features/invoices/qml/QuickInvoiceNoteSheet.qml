import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company's invoice notes to pick for the invoice's note, searched as the user types; a
// picked note goes into the note once, and the sheet stays for more. The add button types a
// new note on the spot.
SheetScaffold {
    id: sheet
    objectName: "QuickInvoiceNoteSheet"
    windowShare: 0.8

    Component.onCompleted: QuickInvoiceNotes.search("")

    TranslatedText {
        id: title
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        key: "select_invoice_notes"
        font.weight: Font.DemiBold
    }
    SearchField {
        id: search
        objectName: "quickNoteSearch"
        anchors.top: title.bottom
        anchors.topMargin: AppTheme.spaceS
        x: AppTheme.spaceL
        width: sheet.width - 2 * x
        hintKey: "search"
        onSearch: text => QuickInvoiceNotes.search(text)
        onClear: () => {
            search.clearText()
            QuickInvoiceNotes.search("")
        }
        onAdd: () => QuickInvoiceNotes.openForm()
    }
    Connections {
        target: QuickInvoiceNotes
        function onNoteAdded(searchText) { search.text = searchText }
    }
    PagedListView {
        objectName: "quickNoteRows"
        anchors.top: search.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: sheet.width
        spacing: AppTheme.spaceS
        model: QuickInvoiceNotes.rows
        onRefresh: () => {
            search.clearText()
            QuickInvoiceNotes.search("")
        }
        delegate: RecordListCard {
            required property int index
            required property var modelData
            objectName: "quickNoteRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            title: modelData.note
            noOptions: true
            onTap: () => IncomingInvoices.appendPickedNote(modelData.note)
        }
    }
}
