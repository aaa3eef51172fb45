import QtQuick
import Brantel.Stock

// A new price of the stock an item picker is choosing a price of.
StockPriceFormFrame {
    objectName: "QuickStockPriceFormPage"
    editor: QuickStockPrices.editor
    onSave: QuickStockPrices.submitForm()
}
