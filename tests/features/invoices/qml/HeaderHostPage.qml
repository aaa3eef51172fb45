import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The header step on a page of its own, inside the header's form, as the form page holds it.
Item {
    id: page
    objectName: "HeaderHostPage"

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 2 * AppTheme.spaceL
        AppForm {
            id: form
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: page.width - 2 * AppTheme.spaceL
            helper: OutgoingInvoices.invoiceForm
            InvoiceHeaderStep {
                width: parent.width
                form: OutgoingInvoices.invoiceForm
            }
        }
    }
}
