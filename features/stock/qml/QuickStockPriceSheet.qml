import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The price picker of the item forms: the chosen stock's prices of the sheet's kind in the
// units it can be sold or bought in, grouped by unit, and a new price on the fly.
SheetScaffold {
    id: sheet
    objectName: "quickStockPriceSheet"
    windowShare: 0.8

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "select_stock_price"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "quickPriceSearch"
            width: parent.width
            hintKey: "search"
            hideSearchButton: true
            text: QuickStockPrices.searchText
            onSearch: text => QuickStockPrices.search(text)
            onClear: () => QuickStockPrices.clearSearch()
            onAdd: () => QuickStockPrices.openAddForm()
        }
    }
    PagedListView {
        objectName: "quickPriceGroups"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: QuickStockPrices.sheetGroups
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
                    objectName: "quickPriceRow_" + modelData.id
                    width: group.width
                    row: modelData
                    definedUnitName: true
                    showOptions: false
                    onTap: () => QuickStockPrices.pick(modelData.id)
                }
            }
        }
    }
}
