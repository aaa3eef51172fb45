import QtQuick
import Brantel.Invoices

// A note typed on the spot from the note picker; saved, the picker lists the notes holding it.
InvoiceNoteFormPage {
    objectName: "QuickInvoiceNoteFormPage"
    notes: QuickInvoiceNotes
}
