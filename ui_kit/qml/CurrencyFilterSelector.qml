import QtQuick
import Brantel.Kit

// One currency above a list, chosen from the offered ones in their order.
Item {
    id: selector
    objectName: "currencyFilterSelector"
    // CurrencyType values.
    property int selected: 4
    property var currencies: []
    signal changed(int currency)
    implicitWidth: dropdown.implicitWidth
    implicitHeight: dropdown.implicitHeight

    FilterDropdown {
        id: dropdown
        anchors.right: parent.right
        entries: selector.currencies.map(c => ({ value: c, labelKey: Format.currencyName(c) }))
        selectedValue: selector.selected
        onChosen: value => selector.changed(value)
    }
}
