import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The reference and delivery sections as the header step holds them: inside the header's
// form, given its date format.
Item {
    id: page
    objectName: "RefsHostPage"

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
            ChargeInvoiceInformationSection { dateFormat: "dd/MM/yyyy HH:mm" }
            SgkInvoiceInformationSection { dateFormat: "dd/MM/yyyy HH:mm" }
            DespatchInformationSection { dateFormat: "dd/MM/yyyy HH:mm" }
            ReturnInvoiceInformationSection { dateFormat: "dd/MM/yyyy HH:mm" }
            InvoiceDeliveryInformationSection { dateFormat: "dd/MM/yyyy HH:mm" }
        }
    }
}
