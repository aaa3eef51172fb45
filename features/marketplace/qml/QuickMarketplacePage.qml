import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The open orders that still need an invoice, read afresh as the page opens: pick some or all,
// then turn them into draft invoices or export their shipping templates from the actions sheet.
ListPageScaffold {
    id: page
    objectName: "QuickMarketplacePage"
    title: "marketplace_quick_actions_title"
    Component.onCompleted: QuickMarketplaceViewModel.pageOpened()

    Component {
        id: actionsSheet
        QuickMarketplaceActionsSheet { form: page }
    }
    Component {
        id: orderSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                Item {
                    implicitHeight: sheetRow.implicitHeight
                    QuickMarketplaceOrderRow {
                        id: sheetRow
                        x: AppTheme.spaceL
                        width: parent.width - 2 * x
                        order: sheet.row
                        isSheetTitle: true
                    }
                }
            }
            tiles: [
                { labelKey: "convert_order_to_invoice", glyph: Icons.glyph("receipt"),
                  onPressed: () => QuickMarketplaceViewModel.draftInvoice(sheet.row.id, sheet) },
                { labelKey: "shipping_template", glyph: Icons.glyph("local_shipping"),
                  onPressed: () => QuickMarketplaceViewModel.openShippingTemplate(sheet.row.id) }
            ]
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            width: parent.width
            key: "marketplace_quick_actions_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Item {
            width: parent.width
            height: Math.max(count.implicitHeight, range.implicitHeight)
            Text {
                id: count
                objectName: "quickMarketplaceCount"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("piece").replace("@PIECE", QuickMarketplaceViewModel.quickMarketplaceOrderCount)
                color: AppTheme.secondaryText
            }
            DateRangeFilterSelector {
                id: range
                objectName: "quickMarketplaceRange"
                // The default range is this year: the year entries are offered.
                showYears: true
                anchors.right: parent.right
                selectedType: QuickMarketplaceViewModel.dateRangeFilterType
                onChanged: type => QuickMarketplaceViewModel.changeDateRange(type)
            }
        }
        Row {
            spacing: AppTheme.spaceXs
            AppIconButton {
                objectName: "quickMarketplaceSelectAll"
                anchors.verticalCenter: parent.verticalCenter
                unthrottled: true
                glyph: QuickMarketplaceViewModel.isAllInvoicesSelected
                       ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
                color: QuickMarketplaceViewModel.isAllInvoicesSelected ? AppTheme.primary
                                                                       : AppTheme.inactive
                onClicked: QuickMarketplaceViewModel.toggleSelectAll()
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "select_all"
            }
        }
    }
    PagedListView {
        objectName: "quickMarketplaceRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: QuickMarketplaceViewModel.rows
        onRefresh: () => QuickMarketplaceViewModel.reload()
        delegate: Item {
            id: quickItem
            required property int index
            required property var row
            objectName: "quickMarketplaceRow_" + quickItem.index
            width: ListView.view.width
            height: quickRow.implicitHeight
            QuickMarketplaceOrderRow {
                id: quickRow
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                order: quickItem.row
                ticked: QuickMarketplaceViewModel.selectedIds.indexOf(quickItem.row.id) >= 0
                onTap: () => Modals.openSheet(orderSheet, { row: quickItem.row })
                onToggle: () => QuickMarketplaceViewModel.toggleOrderSelection(quickItem.row.id)
            }
        }
    }
    AppButton {
        objectName: "quickMarketplaceActions"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.spaceL
        visible: QuickMarketplaceViewModel.selectedMarketplaceOrderCount > 0
        key: "actions"
        onClicked: Modals.openSheet(actionsSheet)
    }
}
