import QtQuick
import Brantel.Shell
import Brantel.Kit

// Holds the app while its version is below the lowest one the backend accepts, over whatever
// page is shown then or opens later: the app's alert dialog with one button, which opens the web
// site and leaves the dialog open. Nothing closes it, and no tap or key reaches what lies below.
Item {
    id: hold
    objectName: "updateRequiredHold"
    readonly property bool holding: AppVersion.updateDialogVisible
    // Made as it is needed: it fades in from its first frame.
    property bool made: false
    Component.onCompleted: made = true
    visible: opacity > 0
    opacity: holding && made ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: 250; easing.type: Easing.Bezier
            easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0] }
    }

    // The window's shortcuts (Escape as the app's back step) act on the pages below: none runs.
    Keys.onShortcutOverride: event => event.accepted = true
    // Enter is the dialog's one button; no other key reaches the page below.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
            content.acceptAction()
        event.accepted = true
    }
    FocusTrap {
        scope: hold
        active: hold.holding
    }

    Rectangle {
        objectName: "updateRequiredBarrier"
        anchors.fill: parent
        color: AppTheme.modalBarrier
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }
    Rectangle {
        objectName: "dialogPanel"
        width: Math.min(hold.width - AppTheme.s(48), AppTheme.s(400))
        height: Math.min(content.implicitHeight, hold.height * 0.9)
        anchors.centerIn: parent
        radius: AppTheme.fixed.radiusM
        color: AppTheme.surface
        clip: true
        MouseArea { anchors.fill: parent }
        ConfirmDialog {
            id: content
            width: parent.width
            dialog: ({
                titleKey: "update_required",
                contentKey: "update_required_desc",
                cancelKey: "cancel",
                okKey: "update_version",
                showCancel: false,
                confirm: () => AppVersion.openUpdatePage(),
                cancel: () => {}
            })
        }
    }
}
