import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

// The root of the UI: the page stack that mirrors the navigator, the hold of an app too old
// for the backend, and the snackbar host above them.
Item {
    id: root
    objectName: "AppRoot"

    // Beside the page column of a wide window.
    Rectangle {
        anchors.fill: parent
        color: AppTheme.splashSurface
        visible: stack.width < root.width
    }

    StackView {
        id: stack
        objectName: "routeStack"
        width: Math.min(root.width, AppTheme.pageColumnMaxWidth)
        height: root.height
        anchors.horizontalCenter: root.horizontalCenter
        // Not clipped: a page's corner button stands beside the column when there is room.
        // Its top page takes the keyboard when a layer gives it back to an item that has gone.
        Component.onCompleted: KitFocus.setPages(stack)
    }

    // What opened each page above it: a page's back gives the keyboard back to it.
    property var openers: []
    Connections {
        target: Navigator
        function onTransition(popCount, page) {
            const pushing = page.toString() !== ""
            if (pushing && stack.depth > 0)
                root.openers[stack.depth - 1] = KitFocus.opener(root)
            if (popCount >= stack.depth)
                stack.clear(StackView.Immediate)
            else if (popCount > 0)
                stack.pop(stack.get(stack.depth - 1 - popCount), StackView.Immediate)
            root.openers.length = Math.min(root.openers.length, stack.depth)
            if (pushing) {
                stack.push(page, {}, StackView.Immediate)
            } else if (popCount > 0 && stack.depth > 0) {
                const opener = root.openers[stack.depth - 1]
                root.openers.length = stack.depth - 1
                // An opener that has gone leaves the keyboard to the page's first field.
                KitFocus.giveBackSoon(opener || null)
            }
        }
    }

    // A click that nothing takes, on a scrolling page too, takes the keyboard off the field.
    TapToDismissKeyboard {}

    // Dialogs and sheets above the pages, then the loading overlay above them.
    ModalHost {
        anchors.fill: parent
    }

    // Above every page and modal, made when the version turns out too old, which may be long
    // after the splash has gone (a start without the backend).
    Loader {
        anchors.fill: parent
        active: AppVersion.updateDialogVisible
        sourceComponent: UpdateRequiredHold {}
    }

    LoadingOverlayHost {
        anchors.fill: parent
    }

    // The offline cover holds the keyboard as its barrier holds the mouse: no typing, Tab or
    // Enter reaches the page under it.
    Loader {
        anchors.fill: parent
        active: Snackbars.visible && Snackbars.dimBackground
        sourceComponent: Item {
            id: coverKeys
            objectName: "offlineCoverKeys"
            Keys.onPressed: event => event.accepted = true
            FocusTrap {
                scope: coverKeys
                active: true
            }
        }
    }

    SnackbarHost {
        anchors.fill: parent
    }
}
