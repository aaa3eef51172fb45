import QtQuick
import Brantel.Shell
import Brantel.Kit

// The form container: its fields register with the helper by name while it is on screen.
// Enter in one of its fields runs `mainAction` when the page gives one; else the container
// around the form (a save bar, a step form) takes it.
Column {
    id: form
    property FormHelper helper
    property var mainAction: null
    readonly property bool isAppForm: true
    spacing: AppTheme.spaceM
    Component.onCompleted: if (helper) helper.mount()
    Component.onDestruction: if (helper) helper.unmount()
}
