import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

// The root of the UI: the page stack that mirrors the navigator, and the
// snackbar host above it.
Item {
    id: root
    objectName: "AppRoot"

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
    }

    Connections {
        target: Navigator
        function onTransition(popCount, page) {
            if (popCount >= stack.depth)
                stack.clear(StackView.Immediate)
            else if (popCount > 0)
                stack.pop(stack.get(stack.depth - 1 - popCount), StackView.Immediate)
            if (page.toString() !== "")
                stack.push(page, {}, StackView.Immediate)
        }
    }

    // A tap where nothing handles it takes the focus from an open text field.
    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    // Dialogs and sheets above the pages, then the loading overlay above them.
    ModalHost {
        anchors.fill: parent
    }

    LoadingOverlayHost {
        anchors.fill: parent
    }

    SnackbarHost {
        anchors.fill: parent
    }
}
