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

    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: DraftInvoices.reload()

    // One of the two tabs; the chosen one is filled.
    component DraftTab: AppButton {
        id: draftTab
        property int index
        objectName: "draftTab_" + draftTab.index
        variant: page.tab === draftTab.index ? AppButton.Filled : AppButton.Outlined
        onClicked: page.tab = draftTab.index
    }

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
            spacing: AppTheme.spaceXs
            visible: DraftInvoices.progress !== 0
            Rectangle {
                width: parent.width
                height: AppTheme.signProgressThickness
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
            spacing: AppTheme.spaceXs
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
        FieldRow {
            DraftTab { index: 0; key: "incomes" }
            DraftTab { index: 1; key: "expenses" }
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
