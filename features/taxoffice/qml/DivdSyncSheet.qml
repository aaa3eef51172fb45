import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The sync's range, its ends kept 30 days apart and at most two months back: apply fetches
// the gateway's list under a layer that covers the window and, when `send`, passes it on to
// the backend; the sheet closes once all of it is done.
DivdRangeSheet {
    id: sheet
    property bool send: false
    objectName: "DivdSyncSheet"
    titleKey: "divd_sync"
    infoKey: "divd_sync_filter"
    spanDays: 30
    firstDate: DivdInvoices.syncFirstDate
    applyAction: (start, end) => DivdInvoices.sync(start, end, sheet.send)
}
