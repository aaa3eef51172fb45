import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company's ready-made invoice notes, with the disabled ones on request; a row's sheet
// edits, marks default, enables or disables, or deletes the note.
ListPageScaffold {
    id: page
    objectName: "InvoiceNotePage"
    addLabel: "invoice_note_add"
    onAdd: () => InvoiceNotes.openNewForm()
    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: InvoiceNotes.load()
    Component.onDestruction: InvoiceNotes.listPageEnded()

    Item {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        height: AppTheme.compactControlHeight
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: "invoice_notes"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppIconButton {
            objectName: "showDisabledNotes"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // Icon and label say what a tap does: show the disabled ones, or hide them again.
            Accessible.name: qsTr(InvoiceNotes.invoiceNoteShowDisabled ? "hide" : "show")
            glyph: InvoiceNotes.invoiceNoteShowDisabled ? Icons.glyph("visibility_off")
                                                        : Icons.glyph("visibility")
            onClicked: InvoiceNotes.invoiceNoteShowDisabled = !InvoiceNotes.invoiceNoteShowDisabled
        }
    }
    PagedListView {
        objectName: "invoiceNoteRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: InvoiceNotes.rows
        onRefresh: () => InvoiceNotes.load()
        delegate: RecordListCard {
            required property int index
            required property var modelData
            objectName: "invoiceNoteRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            title: modelData.note
            subtitle: modelData.isDefault ? qsTr("default") : ""
            // The card's own sheet: the note's entries under a copy of the card.
            sheetTitleKey: "invoice_notes"
            options: {
                // Held by value: the sheet may outlive this row.
                const id = modelData.id
                return InvoiceNotes.rowMenu(id).map(entry => ({
                    labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                    onPressed: () => InvoiceNotes.rowAction(entry.action, id)
                }))
            }
        }
    }
}
