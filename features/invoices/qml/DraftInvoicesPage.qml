import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company's drafts in two tabs, outgoing and incoming: tick some or all and sign them in
// one go; the progress shows while the run signs them one by one.
ListPageScaffold {
    id: page
    objectName: "DraftInvoicesPage"
    title: "draft_invoices"
    property int tab: 0

    PageLifecycle {
        id: lifecycle
        onFirstLoad: DraftInvoices.reload()
    }
    StackView.onDeactivated: lifecycle.deactivate()
    Component.onDestruction: lifecycle.end()

    Row {
        id: tabs
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        Repeater {
            model: ["incomes", "expenses"]
            AppButton {
                required property int index
                required property string modelData
                objectName: "draftTab_" + index
                width: (tabs.width - selectAll.width - 2 * tabs.spacing) / 2
                key: modelData
                background: page.tab === index ? AppTheme.accent : AppTheme.surface
                labelColor: page.tab === index ? AppTheme.inkOnPrimary : AppTheme.ink
                borderColor: AppTheme.divider
                onClicked: page.tab = index
            }
        }
        AppTextButton {
            id: selectAll
            objectName: "selectAllDrafts"
            anchors.verticalCenter: parent.verticalCenter
            key: "select_all"
            onClicked: DraftInvoices.toggleAll()
        }
    }
    PagedListView {
        objectName: "draftRows"
        anchors.top: tabs.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: footer.top
        width: parent.width
        model: page.tab === 0 ? DraftInvoices.outgoingRows : DraftInvoices.incomingRows
        onRefresh: () => DraftInvoices.reload()
        delegate: Item {
            id: draftRow
            required property int index
            required property var row
            objectName: "draftRow_" + draftRow.index
            width: ListView.view.width
            height: card.implicitHeight
            RecordListCard {
                id: card
                width: parent.width - tick.width
                title: draftRow.row.title
                subtitle: draftRow.row.subtitle
                trailing: draftRow.row.trailing
                noOptions: true
                onTap: () => DraftInvoices.toggle(draftRow.row.id)
            }
            AppIconButton {
                id: tick
                objectName: "draftTick_" + draftRow.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: draftRow.row.selected ? 0xE834 : 0xE835
                color: draftRow.row.selected ? AppTheme.accent : AppTheme.inactive
                onClicked: DraftInvoices.toggle(draftRow.row.id)
            }
        }
    }
    Column {
        id: footer
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        bottomPadding: AppTheme.spaceL
        spacing: AppTheme.spaceS
        Text {
            objectName: "signProgress"
            width: parent.width
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: DraftInvoices.progressText
            color: AppTheme.secondaryText
        }
        AppButton {
            objectName: "signDrafts"
            width: parent.width
            visible: DraftInvoices.selectedInvoicesToSignCount > 0
            key: "sign"
            onClicked: DraftInvoices.sign()
        }
    }
}
