import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// An incoming invoice cancelled, or rejected, with a typed note; the confirm button asks
// first, and a failed request keeps the sheet and the note.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "IncomingInvoiceNoteSheet"
    property string invoiceId
    property bool reject: false
    implicitHeight: column.implicitHeight

    readonly property real innerWidth: width - 2 * column.padding

    function send() {
        if (sheet.reject)
            IncomingInvoices.confirmReject(sheet.invoiceId, noteField.text)
        else
            IncomingInvoices.confirmCancel(sheet.invoiceId, noteField.text)
    }

    Column {
        id: column
        width: sheet.width
        padding: AppTheme.spaceL
        spacing: AppTheme.spaceM

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: sheet.width * 0.06
            height: AppTheme.handleThickness
            radius: height / 2
            color: AppTheme.inactive
            opacity: 0.3
        }
        // Each sheet is titled and confirmed by what it does.
        TranslatedText {
            objectName: "incomingNoteSheetTitle"
            width: sheet.innerWidth
            key: sheet.reject ? "reject_invoice" : "cancel_invoice"
            font.weight: Font.DemiBold
        }
        FormHelper { id: noteForm; name: "incoming_invoice_note_form" }
        AppForm {
            helper: noteForm
            width: sheet.innerWidth
            mainAction: () => sheet.send()
            AppTextField {
                id: noteField
                objectName: "incomingInvoiceNote"
                width: parent.width
                labelKey: sheet.reject ? "incoming_invoice_reject_title"
                                       : "incoming_invoice_cancel_title"
            }
        }
        FieldRow {
            width: sheet.innerWidth
            AppButton {
                objectName: "incomingNoteSheetClose"
                key: "cancel"
                variant: AppButton.Outlined
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "incomingNoteSheetConfirm"
                key: sheet.reject ? "reject_invoice" : "cancel_invoice"
                variant: AppButton.Danger
                onClicked: sheet.send()
            }
        }
    }
}
