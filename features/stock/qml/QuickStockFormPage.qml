import QtQuick
import Brantel.Stock

// A new product or service made from an item picker; after the save the picker below lists it.
StockFormFrame {
    objectName: "QuickStockFormPage"
    editor: QuickStocks.editor
    onSave: QuickStocks.submitForm()
}
