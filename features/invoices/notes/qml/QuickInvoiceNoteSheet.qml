import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company's invoice notes to pick for the invoice's note, searched as the user types; a
// picked note goes to the opener's `onSelect` and the sheet stays for more. The add button
// types a new note on the spot.
SheetScaffold {
    id: sheet
    objectName: "QuickInvoiceNoteSheet"
    windowShare: 0.8
    // Receives the picked note record.
    property var onSelect: null
    // Tells by a note's text whether the opener's note holds it already; its row is ticked.
    property var picked: null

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
        // A note the invoice's note holds already is ticked; the sheet stays for more.
        delegate: Item {
            id: noteRow
            required property int index
            required property var modelData
            readonly property bool picked: !!sheet.picked && sheet.picked(noteRow.modelData.note || "")
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            height: card.implicitHeight
            RecordListCard {
                id: card
                objectName: "quickNoteRow_" + noteRow.index
                width: parent.width - tick.width - AppTheme.spaceS
                height: parent.height
                title: noteRow.modelData.note || ""
                noOptions: true
                onTap: () => {
                    if (sheet.onSelect)
                        sheet.onSelect(noteRow.modelData)
                }
            }
            Text {
                id: tick
                objectName: "quickNoteTick_" + noteRow.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                opacity: noteRow.picked ? 1 : 0
                text: Icons.text("check")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontLarge
                color: AppTheme.accent
            }
        }
    }
}
