import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The company's products and services: a search-and-filter sheet, the active/passive switch,
// the count, and per stock an options sheet to edit, delete, switch it or open its prices and
// balances. The home entry loads the first page before it opens the page.
ListPageScaffold {
    id: page
    objectName: "StockPage"
    firstLoadStart: ListPageScaffold.NoLoad
    title: "stock_list"
    addLabel: "new_stock"
    onAdd: () => Stocks.openAddForm()

    Component.onDestruction: Stocks.listPageEnded()

    Component {
        id: filterSheet
        StockFilterSheet {}
    }
    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                StockCard {
                    width: sheet.width
                    row: sheet.row
                    showOptions: false
                }
            }
            // What each entry of the row's menu does; the row says which are shown.
            readonly property var run: ({
                edit: () => Stocks.openEditForm(sheet.row.id),
                "delete": () => Stocks.confirmDelete(sheet.row.id),
                toggle: () => Stocks.toggleActive(sheet.row.id),
                prices: () => Stocks.openPrices(sheet.row.id),
                conversions: () => Stocks.openConversions(sheet.row.id),
                balances: () => Stocks.openBalances(sheet.row.id),
                transactions: () => Stocks.openTransactions(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Item {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        height: Math.max(sectionTitle.implicitHeight, tools.implicitHeight) + AppTheme.spaceS
        TranslatedText {
            id: sectionTitle
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - tools.width
            key: "stock_list"
            elide: Text.ElideRight
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Row {
            id: tools
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceXs
            AppTextButton {
                objectName: "filterRemoveChip"
                anchors.verticalCenter: parent.verticalCenter
                visible: Stocks.filterSet
                key: "filter_remove"
                onClicked: Stocks.clearFilter()
            }
            Text {
                objectName: "stockCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: Stocks.totalCount > 0
                text: qsTr("piece").replace("@PIECE", Stocks.totalCount)
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            AppIconButton {
                objectName: "filterButton"
                glyph: Icons.glyph("filter_alt")
                onClicked: Modals.openSheet(filterSheet)
            }
            AppIconButton {
                objectName: "activePassiveButton"
                glyph: Stocks.stockShowActive ? Icons.glyph("block") : Icons.glyph("check_circle")
                onClicked: Stocks.flipShowActive()
            }
        }
    }
    PagedListView {
        objectName: "stockRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        // The add button's room below the last row.
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        model: Stocks.rows
        onRefresh: () => Stocks.reload()
        onLoadMore: Stocks.loadMore()
        delegate: StockCard {
            required property int index
            objectName: "stockRow_" + index
            width: ListView.view.width
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
