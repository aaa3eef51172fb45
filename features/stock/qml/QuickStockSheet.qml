import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The product or service picker of the item forms: a search over the stock store's list, a
// new stock on the fly, and per stock its balance, the price of the sheet's kind, VAT and
// tracking. Rows without that price or without tracking are shaded when the caller asks.
SheetScaffold {
    id: sheet
    objectName: "quickStockSheet"
    windowShare: 0.8

    Component.onCompleted: QuickStocks.sheetOpened()

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "select_stocks"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "quickStockSearch"
            width: parent.width
            hintKey: "search"
            hideSearchButton: true
            text: QuickStocks.searchText
            onSearch: text => QuickStocks.search(text)
            onClear: () => QuickStocks.clearSearch()
            onAdd: () => QuickStocks.openAddForm()
        }
    }
    PagedListView {
        objectName: "quickStockRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: StockStore.stockRows
        onLoadMore: QuickStocks.loadMore()
        delegate: StockCard {
            required property int index
            objectName: "quickStockRow_" + index
            width: ListView.view.width
            showOptions: false
            priceKey: QuickStocks.sheetIsSale ? "salePrice" : "purchasePrice"
            color: QuickStocks.sheetMarksUnavailable && (!price || !row.trackingNotOff)
                   ? AppTheme.unavailableFill : AppTheme.surface
            onTap: () => QuickStocks.pick(row.id)
        }
    }
}
