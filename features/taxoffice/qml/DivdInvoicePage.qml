import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// "/divd-invoice": the gateway's incoming e-archive invoices for the range, fetched by the sync
// and shown without being passed on.
ListPageScaffold {
    id: page
    objectName: "DivdInvoicePage"
    firstLoadStart: ListPageScaffold.NoLoad
    title: "divd"
    Component.onDestruction: DivdInvoices.portalPageEnded()

    Component {
        id: syncSheet
        DivdSyncSheet { send: false }
    }

    DivdInvoiceHeader {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        count: DivdInvoices.portalRows.count
        AppButton {
            objectName: "divdSyncButton"
            anchors.verticalCenter: parent.verticalCenter
            key: "divd_sync"
            variant: AppButton.Outlined
            onClicked: Modals.openSheet(syncSheet)
        }
    }
    // No pull to refresh and no further pages: the sync is the only load.
    PagedListView {
        objectName: "divdPortalInvoiceRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: DivdInvoices.portalRows
        delegate: DivdInvoiceTile {
            required property int index
            objectName: "divdPortalInvoice_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * AppTheme.spaceL
        }
    }
}
