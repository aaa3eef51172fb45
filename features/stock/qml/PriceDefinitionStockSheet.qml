import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// Adds stocks to a price definition: a search over the stock store's list, a new stock on the
// fly, several stocks chosen at once; stocks already in the definition are shaded.
SheetScaffold {
    id: sheet
    acceptAction: () => addButton.press()
    objectName: "PriceDefinitionStockSheet"
    windowShare: 0.8

    Component.onCompleted: QuickStocks.sheetOpened()

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            width: parent.width
            key: "select_stocks"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Text {
            objectName: "stockPickerCount"
            width: parent.width
            text: PriceDefinitionItems.chosenStockCount + "/"
                  + qsTr("piece").replace("@PIECE", StockStore.totalStockCount)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        SearchField {
            objectName: "stockPickerSearch"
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
        objectName: "stockPickerRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: addButton.visible ? addButton.top : parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        model: PriceDefinitionItems.stockRows
        onLoadMore: QuickStocks.loadMore()
        delegate: Rectangle {
            id: stockRow
            required property int index
            required property var row
            objectName: "stockPickerRow_" + index
            width: ListView.view.width
            implicitHeight: stockColumn.implicitHeight + AppTheme.compactCardPadding
            radius: AppTheme.radiusM
            border.width: 1
            border.color: row.chosen ? AppTheme.accent : AppTheme.border
            color: row.inDefinition ? AppTheme.unavailableFill : AppTheme.surface
            Column {
                id: stockColumn
                x: AppTheme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * x
                spacing: AppTheme.spaceXs
                Text {
                    width: parent.width
                    text: stockRow.row.name
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                Row {
                    spacing: AppTheme.spaceS
                    AmountText {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: stockRow.row.hasPrice
                        amount: stockRow.row.amount
                        symbol: stockRow.row.currencyCode
                        pixelSize: AppTheme.fontBody
                    }
                    StockBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        key: stockRow.row.key
                        fill: AppTheme[stockRow.row.tone]
                    }
                }
            }
            TapArea {
                anchors.fill: parent
                radius: stockRow.radius
                onTapped: PriceDefinitionItems.toggleStock(stockRow.row.id)
            }
        }
    }
    AppButton {
        id: addButton
        objectName: "stockPickerAdd"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceL
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        visible: PriceDefinitionItems.chosenStockCount > 0
        key: "add"
        fontWeight: Font.Bold
        onClicked: PriceDefinitionItems.addChosenStocks()
    }
}
