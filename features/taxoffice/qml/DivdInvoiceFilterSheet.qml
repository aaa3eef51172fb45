import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The backend list's date filter: apply loads the range, then closes; a failed load leaves
// the sheet open.
DivdRangeSheet {
    objectName: "DivdInvoiceFilterSheet"
    titleKey: "divd_invoices"
    infoKey: "filter_info_text_1"
    applyAction: (start, end) => DivdInvoices.applyFilter(start, end)
}
