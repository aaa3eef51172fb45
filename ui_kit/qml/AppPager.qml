import QtQuick
import QtQuick.Controls
import Brantel.Kit

// A pager of swiped pages. Left and Right move it one page while it is on screen and no
// dialog, sheet or running task is above it; a text field keeps those keys for its cursor.
SwipeView {
    id: pager
    // The pager itself shows no ring, and Tab walks the page on screen only (its pages are
    // enabled while they are current).
    focusPolicy: Qt.NoFocus
    activeFocusOnTab: false
    // A text field lets an arrow through at the end of its text; the pager leaves it there.
    readonly property bool typing: {
        const item = pager.Window.activeFocusItem
        return item !== null && (item instanceof TextInput || item instanceof TextEdit)
    }
    readonly property bool takesKeys: pager.visible && !pager.typing && Modals.count === 0
                                      && LoadingOverlay.depth === 0

    // The list inside moves on arrows that a focused page lets through; the shortcuts decide.
    Binding {
        target: pager.contentItem
        property: "keyNavigationEnabled"
        value: false
    }
    Shortcut {
        sequence: "Left"
        context: Qt.WindowShortcut
        enabled: pager.takesKeys
        onActivated: pager.decrementCurrentIndex()
    }
    Shortcut {
        sequence: "Right"
        context: Qt.WindowShortcut
        enabled: pager.takesKeys
        onActivated: pager.incrementCurrentIndex()
    }
}
