import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The sales list: the company's outgoing invoices of a span with their collection state, the
// filter sheet, the Excel export and the PDF of the picked invoices.
ListPageScaffold {
    id: page
    objectName: "OutgoingInvoiceListPage"
    addLabel: "new_invoice"
    onAdd: () => IncomeViewModel.newInvoice()
    onFirstLoad: IncomeViewModel.load(false)
    Component.onDestruction: IncomeViewModel.pageClosed()

    Component {
        id: filterSheet
        InvoiceListFilterSheet { list: IncomeViewModel; income: true }
    }

    InvoiceListLayout {
        anchors.fill: parent
        list: IncomeViewModel
        titleKey: "income_list"
        income: true
        filterSheet: filterSheet
        exportOptions: [
            { labelKey: "export_excel", glyph: Icons.glyph("file_download"),
              onPressed: () => { Modals.closeTop(); IncomeViewModel.exportExcel() } },
            { labelKey: "export_pdf", glyph: Icons.glyph("picture_as_pdf"),
              onPressed: () => { Modals.closeTop(); IncomeViewModel.enterExportMode() } }
        ]
    }
}
