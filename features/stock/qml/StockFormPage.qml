import QtQuick
import Brantel.Stock

// A new product or service with its default sale and purchase price, or an existing one's card
// without its prices; save adds or changes it.
StockFormFrame {
    objectName: "StockFormPage"
    editor: Stocks.editor
    onSave: Stocks.submitForm()
}
