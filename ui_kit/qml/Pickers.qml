pragma Singleton
import QtQuick
import Brantel.Kit

// Opens the list picker: a wheel for short lists, a search sheet above the threshold.
QtObject {
    function listTitle(titleKey) {
        return titleKey && titleKey.length > 0 ? qsTr(titleKey) + " " + qsTr("list_search")
                                               : qsTr("list_search")
    }

    // options: { titleKey, height, searchThreshold (6), onAdd, initialIndex (0), openAtInitial }
    // openAtInitial: the search sheet too opens scrolled to initialIndex (a long list of times).
    function showSearchableListPicker(items, itemTexts, onSelectIndex, itemText, options) {
        const o = options || {}
        const threshold = o.searchThreshold === undefined ? 6 : o.searchThreshold
        const common = {
            title: listTitle(o.titleKey),
            items: items,
            itemTexts: itemTexts,
            itemText: itemText,
            onSelectIndex: onSelectIndex,
            onAdd: o.onAdd || null
        }
        // Text typed on the field: the search starts with it, or the wheel starts on the first
        // entry that begins with it.
        const typed = o.searchText || ""
        if (items.length > threshold) {
            common.sheetHeight = o.height || 0
            common.searchText = typed
            if (o.openAtInitial === true && o.initialIndex !== undefined)
                common.initialIndex = o.initialIndex
            return Modals.openSheet(Qt.resolvedUrl("ListSearchSheet.qml"), common)
        }
        common.initialIndex = o.initialIndex === undefined ? 0 : o.initialIndex
        if (typed.length > 0) {
            const wanted = typed.toLocaleLowerCase()
            const match = itemTexts.findIndex(t => t.toLocaleLowerCase().startsWith(wanted))
            if (match >= 0)
                common.initialIndex = match
        }
        return Modals.openSheet(Qt.resolvedUrl("WheelPickerSheet.qml"), common)
    }

    function mapToStrings(list, fn) {
        return list.map(item => String(fn(item) === undefined || fn(item) === null ? ""
                                                                                   : fn(item)))
    }
}
