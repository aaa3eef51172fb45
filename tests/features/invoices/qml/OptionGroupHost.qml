import QtQuick
import Brantel.Shell
import Brantel.Invoices

// Two option groups the way a filter sheet holds them: the sheet keeps the choice and toggles it.
Column {
    id: host
    objectName: "optionGroupHost"
    property var route
    property var chosen: null
    property var chosenType: null
    width: parent ? parent.width : 0
    padding: AppTheme.spaceL
    spacing: AppTheme.spaceL

    SingleChoiceOptionGroup {
        objectName: "paidGroup"
        width: host.width - 2 * host.padding
        values: ["paid", "unpaid", "partially_paid"]
        label: value => value
        isChecked: value => host.chosen === value
        whenChanged: value => host.chosen = (value === null || value === host.chosen) ? null : value
    }
    SingleChoiceOptionGroup {
        objectName: "typeGroup"
        width: host.width - 2 * host.padding
        values: ["SATIS", "IADE", "TEVKIFAT", "ISTISNA"]
        label: value => value
        isChecked: value => host.chosenType === value
        whenChanged: value => host.chosenType = (value === null || value === host.chosenType)
                              ? null : value
    }
}
