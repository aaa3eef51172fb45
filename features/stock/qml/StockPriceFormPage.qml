import QtQuick
import Brantel.Stock

// A new or edited price of the stock chosen in the stock list.
StockPriceFormFrame {
    objectName: "StockPriceFormPage"
    editor: StockPrices.editor
    onSave: StockPrices.submit()
}
