import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// "/divd-account-invoice": the backend's list of the invoices passed on for the selected
// account, page by page over the range, with the sync, the date filter and the Excel export.
ListPageScaffold {
    id: page
    objectName: "DivdAccountInvoicePage"
    title: "divd"
    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: DivdInvoices.reloadAccountList()
    Component.onDestruction: DivdInvoices.accountPageEnded()

    Component {
        id: syncSheet
        DivdSyncSheet { send: true }
    }
    Component {
        id: filterSheet
        DivdInvoiceFilterSheet { }
    }
    Component {
        id: moreSheet
        OptionsSheet {
            titleKey: "other"
            tiles: [
                { labelKey: "export_excel", glyph: Icons.glyph("file_download"),
                  onPressed: () => DivdInvoices.exportExcel() }
            ]
        }
    }

    DivdInvoiceHeader {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        count: DivdInvoices.accountCount
        load: true
        AppButton {
            objectName: "divdSyncButton"
            anchors.verticalCenter: parent.verticalCenter
            key: "divd_sync"
            variant: AppButton.Outlined
            onClicked: Modals.openSheet(syncSheet)
        }
        AppIconButton {
            objectName: "divdFilterButton"
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("filter_alt")
            onClicked: Modals.openSheet(filterSheet)
        }
        AppIconButton {
            objectName: "divdMoreButton"
            Accessible.name: qsTr("other")
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("more_vert")
            onClicked: Modals.openSheet(moreSheet)
        }
    }
    PagedListView {
        objectName: "divdAccountInvoiceRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: DivdInvoices.accountRows
        onRefresh: () => DivdInvoices.reloadAccountList()
        onLoadMore: DivdInvoices.loadMoreAccountList()
        delegate: DivdInvoiceTile {
            required property int index
            objectName: "divdAccountInvoice_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * AppTheme.spaceL
        }
    }
}
