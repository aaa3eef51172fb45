import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A rejected outgoing invoice is closed by cancelling it with a short note: the receiver's
// reason, the note, and the cancel button, which asks first. A failed cancel keeps the note.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "CancelInvoiceWithNoteSheet"
    property string invoiceId
    property bool rejected: false
    property var reason: undefined
    implicitHeight: column.implicitHeight

    readonly property real innerWidth: width - 2 * column.padding
    readonly property bool hasReason: sheet.rejected && sheet.reason !== undefined
                                      && sheet.reason !== null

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
        TranslatedText {
            width: sheet.innerWidth
            key: "outgoing_invoice_cancel_form_title"
            font.weight: Font.DemiBold
        }
        FormHelper { id: cancelForm; name: "cancel_invoice_form" }
        AppForm {
            helper: cancelForm
            width: sheet.innerWidth
            // Enter asks the same question as the cancel button.
            mainAction: () => OutgoingInvoices.confirmCancelWithNote(sheet.invoiceId, noteField.text)
            AppTextField {
                id: noteField
                objectName: "cancelNote"
                width: parent.width
                labelKey: "outgoing_invoice_cancel_title"
                hintKey: "outgoing_invoice_cancel_title"
            }
        }
        Text {
            objectName: "cancelExplanation"
            width: sheet.innerWidth
            wrapMode: Text.WordWrap
            font.weight: Font.Medium
            color: AppTheme.ink
            text: sheet.hasReason ? qsTr("reject_reason_title") + sheet.reason
                                  : qsTr("outgoing_invoice_cancel_text")
        }
        FieldRow {
            width: sheet.innerWidth
            AppButton {
                objectName: "cancelSheetClose"
                key: "cancel"
                variant: AppButton.Outlined
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "cancelInvoiceButton"
                key: "cancel_invoice"
                variant: AppButton.Danger
                onClicked: OutgoingInvoices.confirmCancelWithNote(sheet.invoiceId, noteField.text)
            }
        }
    }
}
