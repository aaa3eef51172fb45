import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The invoices that wait for one quick action (drafts to sign and send, incoming invoices to
// import) in a period; the ticked ones go to the action in one request.
ListPageScaffold {
    id: page
    objectName: "QuickInvoiceActionsPage"
    readonly property var routeArguments: Navigator.arguments()
    readonly property string actionKey: routeArguments && routeArguments.action
                                        ? routeArguments.action : "sign"
    title: routeArguments && routeArguments.title ? routeArguments.title
                                                  : "invoice_quick_actions_title"

    Component.onCompleted: QuickInvoiceQuery.open(routeArguments && routeArguments.status
                                                  ? routeArguments.status : 10)
    Keys.onReturnPressed: if (QuickInvoiceQuery.selectedInvoicesCount > 0) QuickInvoiceQuery.run()
    Keys.onEnterPressed: if (QuickInvoiceQuery.selectedInvoicesCount > 0) QuickInvoiceQuery.run()

    Row {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        height: Math.max(range.implicitHeight, selectAll.implicitHeight) + AppTheme.spaceS
        spacing: AppTheme.spaceS
        DateRangeFilterSelector {
            id: range
            objectName: "quickInvoiceRange"
            anchors.verticalCenter: parent.verticalCenter
            selectedType: QuickInvoiceQuery.dateRangeFilterType
            showYears: true
            onChanged: type => QuickInvoiceQuery.chooseDateRange(type)
        }
        AppTextButton {
            id: selectAll
            objectName: "quickInvoiceSelectAll"
            anchors.verticalCenter: parent.verticalCenter
            visible: QuickInvoiceQuery.selectedStatusInvoiceCount > 0
            key: QuickInvoiceQuery.isAllInvoicesSelected ? "unselect_all" : "select_all"
            onClicked: QuickInvoiceQuery.toggleAll()
        }
    }
    PagedListView {
        objectName: "quickInvoiceRows"
        anchors.top: header.bottom
        anchors.bottom: runBar.visible ? runBar.top : parent.bottom
        width: parent.width
        model: QuickInvoiceQuery.rows
        onRefresh: () => QuickInvoiceQuery.refresh()
        delegate: RecordListCard {
            required property int index
            required property var row
            objectName: "quickInvoiceRow_" + index
            width: ListView.view.width
            title: row.title
            subtitle: row.docNo.length > 0 ? row.docNo + " · " + row.date : row.date
            trailing: (row.selected ? "✓  " : "") + row.total
            color: row.selected ? AppTheme.subtleFill : AppTheme.surface
            noOptions: true
            onTap: () => QuickInvoiceQuery.toggle(row.id)
        }
    }
    Rectangle {
        id: runBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: runButton.implicitHeight + 2 * AppTheme.spaceM
        visible: QuickInvoiceQuery.selectedInvoicesCount > 0
        color: AppTheme.surface
        AppButton {
            id: runButton
            objectName: "quickInvoiceRun"
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            anchors.verticalCenter: parent.verticalCenter
            key: page.actionKey
            onClicked: QuickInvoiceQuery.run()
        }
    }
}
