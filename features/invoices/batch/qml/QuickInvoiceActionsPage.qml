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
    readonly property string sectionKey: routeArguments && routeArguments.title
                                         ? routeArguments.title : ""
    title: "invoice_quick_actions_title"

    Component.onCompleted: QuickInvoiceQuery.open(routeArguments && routeArguments.status
                                                  ? routeArguments.status : 10)
    Keys.onReturnPressed: if (QuickInvoiceQuery.selectedInvoicesCount > 0) QuickInvoiceQuery.run()
    Keys.onEnterPressed: if (QuickInvoiceQuery.selectedInvoicesCount > 0) QuickInvoiceQuery.run()

    Column {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            objectName: "quickInvoiceSection"
            width: parent.width
            visible: page.sectionKey.length > 0
            key: page.sectionKey
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Item {
            width: parent.width
            height: range.implicitHeight
            TranslatedText {
                objectName: "quickInvoiceCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: QuickInvoiceQuery.selectedStatusInvoiceCount > 0
                text: qsTr("piece").replace("@PIECE", QuickInvoiceQuery.selectedStatusInvoiceCount)
                color: AppTheme.secondaryText
            }
            DateRangeFilterSelector {
                id: range
                objectName: "quickInvoiceRange"
                anchors.right: parent.right
                selectedType: QuickInvoiceQuery.dateRangeFilterType
                showYears: true
                onChanged: type => QuickInvoiceQuery.chooseDateRange(type)
            }
        }
        Row {
            visible: QuickInvoiceQuery.loadedCount > 0
            spacing: AppTheme.spaceXs
            AppIconButton {
                objectName: "quickInvoiceSelectAll"
                anchors.verticalCenter: parent.verticalCenter
                unthrottled: true
                glyph: QuickInvoiceQuery.isAllInvoicesSelected ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
                color: QuickInvoiceQuery.isAllInvoicesSelected ? AppTheme.accent : AppTheme.inactive
                onClicked: QuickInvoiceQuery.toggleAll()
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "select_all"
            }
        }
    }
    PagedListView {
        objectName: "quickInvoiceRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: runBar.visible ? runBar.top : parent.bottom
        width: parent.width
        model: QuickInvoiceQuery.rows
        onRefresh: () => QuickInvoiceQuery.refresh()
        delegate: Item {
            id: quickRow
            required property int index
            required property var row
            objectName: "quickInvoiceRow_" + quickRow.index
            width: ListView.view.width
            height: card.implicitHeight + AppTheme.spaceS
            InvoiceTickRow {
                id: card
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                invoice: quickRow.row
                tickName: "quickInvoiceTick_" + quickRow.index
                showDocNo: true
                ticked: QuickInvoiceQuery.selectedIds.indexOf(quickRow.row.id) >= 0
                // Draft, Rejected and Cancelled in rose, every other status in green.
                statusFill: [10, 50, -100].indexOf(quickRow.row.status) >= 0 ? AppTheme.badge
                                                                            : AppTheme.accent
                statusInk: AppTheme.inkOnPrimary
                onTick: () => QuickInvoiceQuery.toggle(quickRow.row.id)
                onPressed: () => QuickInvoiceQuery.toggle(quickRow.row.id)
            }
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
