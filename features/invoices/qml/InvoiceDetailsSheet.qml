import QtQuick
import Brantel.Shell
import Brantel.Kit

// Who made and last changed an invoice and when, and the provider's word on its status, with a
// button that asks the provider again; the rows follow the store's brief in place. The model is
// the InvoiceDetailsModel of this opening; its status colour fills the bar.
RecordDetailsSheet {
    objectName: "InvoiceDetailsSheet"
    titleKey: "invoice_details"
    namePrefix: "invoiceDetails"
    markName: "invoiceDetailsStatusBar"
    markWidth: AppTheme.invoiceStatusBarLength
    markHeight: AppTheme.invoiceStatusBarThickness
    markColor: model ? model.statusColor : AppTheme.badge
}
