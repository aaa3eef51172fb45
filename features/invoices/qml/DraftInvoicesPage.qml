import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company's drafts in two tabs, outgoing and incoming: tick some or all and sign them in
// one run; the bar shows how far the run has got. A tap on a row opens its action sheet.
ListPageScaffold {
    id: page
    objectName: "DraftInvoicesPage"
    title: "draft_invoices"
    property int tab: 0

    onFirstLoad: DraftInvoices.reload()

    Column {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            objectName: "draftListTitle"
            width: parent.width
            key: "draft_invoices_list"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            objectName: "draftCount"
            width: parent.width
            text: qsTr("piece").replace("@PIECE", DraftInvoices.draftCount)
            color: AppTheme.secondaryText
        }
        Column {
            objectName: "signProgressBar"
            width: parent.width
            spacing: AppTheme.s(4)
            visible: DraftInvoices.progress !== 0
            Rectangle {
                width: parent.width
                height: AppTheme.s(6)
                radius: height / 2
                color: AppTheme.idleFill
                Rectangle {
                    objectName: "signProgressFill"
                    height: parent.height
                    radius: parent.radius
                    width: parent.width * DraftInvoices.progress
                    color: AppTheme.accent
                    Behavior on width { NumberAnimation { duration: 500 } }
                }
            }
            Row {
                spacing: AppTheme.spaceS
                Text {
                    objectName: "signProgress"
                    text: DraftInvoices.progressText
                    font.weight: Font.DemiBold
                    color: AppTheme.ink
                }
                TranslatedText {
                    key: "signed_percentages"
                    color: AppTheme.secondaryText
                }
            }
        }
        Row {
            spacing: AppTheme.s(4)
            AppIconButton {
                objectName: "selectAllDrafts"
                anchors.verticalCenter: parent.verticalCenter
                unthrottled: true
                glyph: DraftInvoices.isAllDraftInvoicesSelected ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
                color: DraftInvoices.isAllDraftInvoicesSelected ? AppTheme.accent
                                                                : AppTheme.inactive
                onClicked: DraftInvoices.toggleAll()
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "select_all"
            }
        }
        Row {
            id: tabs
            width: parent.width
            spacing: AppTheme.spaceS
            Repeater {
                model: ["incomes", "expenses"]
                AppButton {
                    required property int index
                    required property string modelData
                    objectName: "draftTab_" + index
                    width: (tabs.width - tabs.spacing) / 2
                    key: modelData
                    background: page.tab === index ? AppTheme.accent : AppTheme.surface
                    labelColor: page.tab === index ? AppTheme.inkOnPrimary : AppTheme.ink
                    borderColor: AppTheme.divider
                    onClicked: page.tab = index
                }
            }
        }
    }
    PagedListView {
        objectName: "draftRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: page.tab === 0 ? DraftInvoices.outgoingRows : DraftInvoices.incomingRows
        onRefresh: () => DraftInvoices.reload()
        delegate: Item {
            id: draftRow
            required property int index
            required property var row
            objectName: "draftRow_" + draftRow.index
            width: ListView.view.width
            height: card.implicitHeight + AppTheme.spaceS
            InvoiceTickRow {
                id: card
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                invoice: draftRow.row
                tickName: "draftTick_" + draftRow.index
                ticked: DraftInvoices.selectedIds.indexOf(draftRow.row.id) >= 0
                onTick: () => DraftInvoices.toggle(draftRow.row.id)
                onPressed: () => DraftInvoices.openActions(draftRow.row.id)
            }
        }
    }
    AppButton {
        objectName: "signDrafts"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.spaceL
        visible: DraftInvoices.selectedInvoicesToSignCount > 0
        key: "sign"
        onClicked: DraftInvoices.sign()
    }
}
