import QtQuick
import Brantel.Shell
import Brantel.Kit

// The period above a list: a dropdown of the offered periods, or, for a user-picked range, a
// button that removes it. The page turns the period into dates.
Item {
    id: selector
    objectName: "dateRangeFilterSelector"
    // A DateRangeFilterType value: today 0 … lastYear 5, other 6.
    property int selectedType: 0
    property bool showYears: false
    signal removed()
    signal changed(int type)
    readonly property bool isCustom: selectedType === 6
    implicitWidth: isCustom ? removeButton.implicitWidth : dropdown.implicitWidth
    implicitHeight: isCustom ? removeButton.implicitHeight : dropdown.implicitHeight

    AppButton {
        id: removeButton
        objectName: "filterRemoveButton"
        visible: selector.isCustom
        anchors.right: parent.right
        key: "filter_remove"
        background: AppTheme.ink
        labelColor: AppTheme.inkOnPrimary
        fontWeight: Font.Medium
        radius: AppTheme.s(56)
        implicitHeight: Math.max(50, AppTheme.s(40))
        onClicked: selector.removed()
    }
    FilterDropdown {
        id: dropdown
        visible: !selector.isCustom
        anchors.right: parent.right
        entries: Format.dateRangeEntries(selector.showYears).map( // qmllint disable type
                     e => ({ value: e.type, labelKey: e.labelKey }))
        selectedValue: selector.selectedType
        onChosen: value => selector.changed(value)
    }
}
