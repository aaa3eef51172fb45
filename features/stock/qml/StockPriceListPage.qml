import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The prices of the stock chosen in the stock list, grouped by unit; a row's sheet edits or
// deletes the price or makes it the default.
ListPageScaffold {
    id: page
    objectName: "StockPriceListPage"
    firstLoadStart: ListPageScaffold.NoLoad
    addLabel: "add_price"
    onAdd: () => StockPrices.openAddForm()

    Component.onDestruction: Stocks.priceListPageEnded()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                StockPriceCard {
                    width: sheet.width
                    row: sheet.row
                    showOptions: false
                }
            }
            // What each entry of the row's menu does; the row says which are shown.
            readonly property var run: ({
                edit: () => StockPrices.openEditForm(sheet.row.id),
                "delete": () => StockPrices.confirmDelete(sheet.row.id),
                makeDefault: () => StockPrices.makeDefault(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXxs
        TranslatedText {
            width: parent.width
            key: "stock_price_list"
            color: AppTheme.caption
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "selectedStockName"
            width: parent.width
            text: Stocks.selectedStockName
            elide: Text.ElideRight
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
    }
    PagedListView {
        objectName: "priceGroups"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: StockPrices.groups
        onRefresh: () => StockPrices.reload()
        delegate: Column {
            id: group
            required property var modelData
            width: ListView.view.width
            TranslatedText {
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                text: group.modelData.unit
                topPadding: AppTheme.spaceS
                font.weight: Font.Bold
            }
            Repeater {
                model: group.modelData.rows
                StockPriceCard {
                    required property var modelData
                    required property int index
                    objectName: "priceRow_" + modelData.id
                    width: group.width
                    row: modelData
                    onTap: () => Modals.openSheet(optionsSheet, { row: modelData })
                }
            }
        }
    }
}
