import QtQuick
import Brantel.Shell
import Brantel.Kit

// The day's rates of a receipt's foreign currency; the picked one goes to `picker.pickRate`
// once the sheet has closed.
CurrencyRateSheet {
    id: sheet
    objectName: "receiptRateSheet"
    // A view model with pickRate(forexSelling).
    required property var picker
    Component.onCompleted: sheet.onSelect = rate => {
        Modals.closeTop()
        sheet.picker.pickRate(rate.forexSelling)
    }
}
