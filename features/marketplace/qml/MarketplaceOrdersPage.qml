import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The imported orders, 20 a page: the filter and import sheets, the date range, the count and
// total, and the shipping-template export of the selected orders (export mode).
ListPageScaffold {
    id: page
    objectName: "MarketplaceOrdersPage"
    title: "marketplace"
    showMore: true
    moreGlyph: Icons.glyph("settings")
    onMore: () => MarketplaceViewModel.openList()

    readonly property bool exportMode: MarketplaceOrderViewModel.exportMode

    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: MarketplaceOrderViewModel.reload()

    Component {
        id: filterSheet
        MarketplaceOrderFilterSheet {}
    }
    Component {
        id: fetchSheet
        MarketplaceOrderFetchSheet {}
    }
    Component {
        id: importOptions
        OptionsSheet {
            titleKey: "other"
            tiles: [{
                labelKey: "marketplace_fetch", glyph: Icons.glyph("file_download"),
                onPressed: () => { Modals.closeTop(); Modals.openSheet(fetchSheet) }
            }]
        }
    }
    Component {
        id: exportOptions
        OptionsSheet {
            titleKey: "other"
            // The sheet's loader sizes its item to the full width: the margin lives inside.
            header: Component {
                Item {
                    implicitHeight: subtitle.implicitHeight
                    TranslatedText {
                        id: subtitle
                        x: AppTheme.spaceL
                        width: parent.width - 2 * x
                        key: "shipping_export_subtitle"
                        wrapMode: Text.WordWrap
                        color: AppTheme.secondaryText
                    }
                }
            }
            tiles: [{
                labelKey: "shipping_export", glyph: Icons.glyph("local_shipping"),
                onPressed: () => MarketplaceOrderViewModel.enterExportMode()
            }]
        }
    }
    Component {
        id: orderSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                Item {
                    implicitHeight: sheetRow.implicitHeight
                    MarketplaceOrderRow {
                        id: sheetRow
                        x: AppTheme.spaceL
                        width: parent.width - 2 * x
                        order: sheet.row
                    }
                }
            }
            readonly property var run: ({
                details: () => MarketplaceOrderItemViewModel.openOrder(sheet.row.id),
                preview: () => MarketplaceOrderViewModel.previewInvoice(sheet.row.id),
                shipping: () => MarketplaceOrderViewModel.openShippingTemplate(sheet.row.id),
                convert: () => MarketplaceOrderViewModel.confirmDraftInvoice(sheet.row.id, sheet),
                provider: () => MarketplaceOrderViewModel.markInvoicedByProvider(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey === "selected_by_provider"
                          ? qsTr("selected_by_provider").replace("@NAME", sheet.row.providerName)
                          : entry.labelKey,
                glyph: entry.glyph, enabled: entry.enabled, onPressed: sheet.run[entry.action]
            }))
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(sectionTitle.implicitHeight, tools.implicitHeight)
            TranslatedText {
                id: sectionTitle
                anchors.verticalCenter: parent.verticalCenter
                key: "order_list"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Row {
                id: tools
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: AppTheme.spaceXs
                AppIconButton {
                    objectName: "orderFilterButton"
                    visible: !page.exportMode
                    glyph: Icons.glyph("filter_alt")
                    onClicked: Modals.openSheet(filterSheet)
                }
                AppIconButton {
                    objectName: "orderImportButton"
                    glyph: page.exportMode ? Icons.glyph("close") : Icons.glyph("view_list")
                    onClicked: page.exportMode ? MarketplaceOrderViewModel.leaveExportMode()
                                               : Modals.openSheet(importOptions)
                }
                AppIconButton {
                    id: exportButton
                    objectName: "orderExportButton"
                    readonly property bool picked: MarketplaceOrderViewModel.selectedIds.length > 0
                    glyph: exportButton.picked ? Icons.glyph("local_shipping") : Icons.glyph("logout")
                    rotation: exportButton.picked ? 0 : 90
                    color: exportButton.picked ? AppTheme.accent : AppTheme.ink
                    onClicked: exportButton.picked
                               ? MarketplaceOrderViewModel.exportShippingTemplates()
                               : Modals.openSheet(exportOptions)
                }
            }
        }
        Item {
            width: parent.width
            height: Math.max(counter.implicitHeight, range.implicitHeight)
            Text {
                id: counter
                objectName: "orderCounter"
                anchors.verticalCenter: parent.verticalCenter
                text: (page.exportMode ? MarketplaceOrderViewModel.selectedCount + "/" : "")
                      + qsTr("piece").replace("@PIECE", MarketplaceOrderViewModel.orderCount)
                      + "  " + qsTr("total").replace("@TOTAL",
                          Format.amount(MarketplaceOrderViewModel.orderTotalPrice) + " TL")
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            DateRangeFilterSelector {
                id: range
                objectName: "orderRange"
                // The default range is this year: the year entries are offered.
                showYears: true
                anchors.right: parent.right
                visible: !page.exportMode
                selectedType: MarketplaceOrderViewModel.marketplaceDateFilter
                onChanged: type => { MarketplaceOrderViewModel.chooseDateRange(type); rows.positionViewAtBeginning() }
                onRemoved: { MarketplaceOrderViewModel.clearFilter(); rows.positionViewAtBeginning() }
            }
        }
        Row {
            visible: page.exportMode
            spacing: AppTheme.spaceXs
            AppIconButton {
                objectName: "orderSelectAll"
                anchors.verticalCenter: parent.verticalCenter
                unthrottled: true
                glyph: MarketplaceOrderViewModel.allTicked ? Icons.glyph("check_box")
                                                           : Icons.glyph("check_box_outline_blank")
                color: MarketplaceOrderViewModel.allTicked ? AppTheme.primary : AppTheme.inactive
                onClicked: MarketplaceOrderViewModel.toggleSelectAllForExport()
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "select_all"
            }
        }
    }
    PagedListView {
        id: rows
        objectName: "orderRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: MarketplaceOrderViewModel.rows
        onRefresh: () => MarketplaceOrderViewModel.reload()
        onLoadMore: MarketplaceOrderViewModel.loadMore()
        delegate: Item {
            id: orderItem
            required property int index
            required property var row
            objectName: "orderRow_" + orderItem.index
            width: ListView.view.width
            height: orderRow.implicitHeight
            MarketplaceOrderRow {
                id: orderRow
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                order: orderItem.row
                showActions: !page.exportMode
                selected: MarketplaceOrderViewModel.selectedIds.indexOf(orderItem.row.id) >= 0
                onTap: () => Modals.openSheet(orderSheet, { row: orderItem.row })
                onSelectionChanged: () => MarketplaceOrderViewModel.toggleOrderSelection(orderItem.row.id)
            }
        }
    }
}
