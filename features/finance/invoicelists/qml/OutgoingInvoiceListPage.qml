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
    onAdd: () => Incomes.newInvoice()
    onFirstLoad: Incomes.load(false)
    Component.onDestruction: Incomes.pageClosed()

    Component {
        id: filterSheet
        InvoiceListFilterSheet { list: Incomes; income: true }
    }

    InvoiceListLayout {
        anchors.fill: parent
        list: Incomes
        titleKey: "income_list"
        income: true
        filterSheet: filterSheet
        exportOptions: [
            { labelKey: "export_excel", glyph: Icons.glyph("file_download"),
              onPressed: () => { Modals.closeTop(); Incomes.exportExcel() } },
            { labelKey: "export_pdf", glyph: Icons.glyph("picture_as_pdf"),
              onPressed: () => { Modals.closeTop(); Incomes.enterExportMode() } }
        ]
    }
}
