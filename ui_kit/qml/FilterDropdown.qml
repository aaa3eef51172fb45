import QtQuick
import Brantel.Shell
import QtQuick.Controls
import Brantel.Kit

// The compact dropdown of the filter rows: the chosen entry and an arrow; the menu lists the
// entries, the chosen one marked. Each entry: { value, labelKey } (labelKey may be plain text).
// From the keyboard: Enter opens the menu with the chosen entry focused, the arrows (and Tab)
// walk the entries, Enter picks one, Escape closes the menu; the focus then returns to the button.
Item {
    id: dropdown
    property var entries: []
    property var selectedValue
    signal chosen(var value)
    readonly property var selectedEntry: entries.find(e => e.value === selectedValue)
    implicitWidth: row.implicitWidth + AppTheme.s(16)
    implicitHeight: AppTheme.s(40)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: AppTheme.spaceXs
        TranslatedText {
            objectName: "filterDropdownLabel"
            anchors.verticalCenter: parent.verticalCenter
            key: dropdown.selectedEntry ? dropdown.selectedEntry.labelKey : ""
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Icons.text("arrow_drop_down")
            font.family: Icons.family
            font.pixelSize: AppTheme.fixed.fontXLarge
            color: AppTheme.primary
        }
    }
    TapArea {
        id: button
        objectName: "filterDropdownButton"
        anchors.fill: parent
        radius: AppTheme.radiusM
        // Opened from the keyboard, the chosen entry takes the keyboard and the focus comes back
        // here; a click leaves no ring behind.
        onTapped: {
            menu.fromKeyboard = button.activeFocus
            menu.open()
        }
    }
    Popup {
        id: menu
        y: dropdown.height
        x: dropdown.width - width
        padding: AppTheme.spaceXs
        focus: true
        // Escape is the menu's own (below), before the window's back step sees it.
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnPressOutsideParent
        property bool fromKeyboard: false
        onOpened: {
            const chosen = dropdown.entries.findIndex(e => e.value === dropdown.selectedValue)
            if (fromKeyboard)
                menuColumn.focusEntry(chosen >= 0 ? chosen : 0)
            else
                menuColumn.forceActiveFocus(Qt.OtherFocusReason)
        }
        onClosed: {
            if (fromKeyboard)
                button.forceActiveFocus(Qt.OtherFocusReason)
            fromKeyboard = false
        }
        background: Rectangle { radius: AppTheme.s(10); color: AppTheme.surface; border.color: AppTheme.border }
        contentItem: Column {
            id: menuColumn
            objectName: "filterMenu"
            function focusEntry(index) {
                const count = entryRepeater.count
                if (count === 0)
                    return
                const entry = entryRepeater.itemAt((index + count) % count)
                if (entry)
                    entry.takeFocus() // qmllint disable
            }
            function focusedIndex() {
                for (let i = 0; i < entryRepeater.count; ++i)
                    if (entryRepeater.itemAt(i).holdsFocus) // qmllint disable
                        return i
                return -1
            }
            Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape
            Keys.onPressed: event => {
                const back = event.key === Qt.Key_Up || event.key === Qt.Key_Backtab
                    || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))
                const forward = !back && (event.key === Qt.Key_Down || event.key === Qt.Key_Tab)
                if (event.key === Qt.Key_Escape) {
                    event.accepted = true
                    menu.close()
                } else if (back || forward) {
                    event.accepted = true
                    menuColumn.focusEntry(menuColumn.focusedIndex() + (back ? -1 : 1))
                }
            }
            Repeater {
                id: entryRepeater
                model: dropdown.entries
                Rectangle {
                    id: entry
                    required property int index
                    required property var modelData
                    objectName: "filterEntry_" + index
                    readonly property bool isSelected: modelData.value === dropdown.selectedValue
                    readonly property bool holdsFocus: entryTap.activeFocus
                    function takeFocus() { entryTap.forceActiveFocus(Qt.TabFocusReason) }
                    width: Math.max(entryText.implicitWidth + AppTheme.s(24), dropdown.width)
                    height: AppTheme.s(40)
                    color: isSelected ? AppTheme.subtleFill : "transparent"
                    TranslatedText {
                        id: entryText
                        x: AppTheme.s(12)
                        anchors.verticalCenter: parent.verticalCenter
                        key: entry.modelData.labelKey
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                    }
                    TapArea {
                        id: entryTap
                        anchors.fill: parent
                        onTapped: {
                            menu.close()
                            dropdown.chosen(entry.modelData.value)
                        }
                    }
                }
            }
        }
    }
}
