import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance
import Brantel.Invoices

// The purchase list: the company's incoming invoices of a span with their payment state, the
// filter sheet, the provider import, the Excel export and the PDF of the picked invoices.
ListPageScaffold {
    id: page
    objectName: "IncomingInvoiceListPage"
    addLabel: "new_invoice"
    onAdd: () => Expenses.newInvoice()
    onFirstLoad: Expenses.load(false)
    Component.onDestruction: Expenses.pageClosed()

    Component {
        id: filterSheet
        InvoiceListFilterSheet { list: Expenses; income: false }
    }

    InvoiceListLayout {
        anchors.fill: parent
        list: Expenses
        titleKey: "expense_list"
        onMatchStock: () => ExpenseMatches.openUnmatched()
        filterSheet: filterSheet
        exportOptions: [
            { labelKey: "import_via_svc_provider", glyph: Icons.glyph("move_to_inbox"),
              enabled: Expenses.canImportFromProvider(),
              onPressed: () => { Modals.closeTop(); IncomingInvoices.openProviderImport() } },
            { labelKey: "export_excel", glyph: Icons.glyph("file_download"),
              onPressed: () => { Modals.closeTop(); Expenses.exportExcel() } },
            { labelKey: "export_pdf", glyph: Icons.glyph("picture_as_pdf"),
              onPressed: () => { Modals.closeTop(); Expenses.enterExportMode() } }
        ]
    }
}
