import QtQuick
import Brantel.Kit

// A read-only field whose tap opens the list picker. The field keeps its text: the page stores
// the chosen item and shows it (through its form or a new selected value).
AppTextField {
    id: root
    property var items: []
    property var itemText: item => item
    property var selectedValue: undefined
    property bool pickerEnabled: true
    property var initialIndexOf: null
    property real pickerHeight: 0
    property int searchThreshold: 6
    property var onClear: null
    property var onAdd: null
    property var onAddInPicker: null
    signal chosen(var item)
    readOnly: true
    initialValue: selectedValue === undefined || selectedValue === null ? undefined
                                                                         : itemText(selectedValue)
    suffix: (onClear || onAdd) ? suffixRow : null

    Component {
        id: suffixRow
        Row {
            AppIconButton {
                objectName: root.labelKey + "_clear"
                visible: root.onClear !== null
                glyph: Icons.glyph("close")
                onClicked: root.onClear()
            }
            AppIconButton {
                objectName: root.labelKey + "_add"
                visible: root.onAdd !== null
                glyph: Icons.glyph("add")
                onClicked: root.onAdd()
            }
        }
    }

    function startIndex() {
        if (initialIndexOf) {
            const index = initialIndexOf(items)
            return index === undefined || index === null ? 0 : index
        }
        if (selectedValue !== undefined)
            return Lists.firstIndexOf(items, selectedValue)
        // A page that shows its choice only as text opens on the entry that reads the same.
        if (root.text.length > 0)
            for (let i = 0; i < items.length; ++i)
                if (itemText(items[i]) === root.text)
                    return i
        return -1
    }

    onTapped: {
        if (!pickerEnabled)
            return
        Pickers.showSearchableListPicker(items, Pickers.mapToStrings(items, itemText),
                                         index => root.chosen(root.items[index]), itemText, {
                                             titleKey: root.labelKey,
                                             height: root.pickerHeight,
                                             initialIndex: root.startIndex(),
                                             searchThreshold: root.searchThreshold,
                                             searchText: root.typedToOpen,
                                             onAdd: root.onAddInPicker
                                         })
    }
}
