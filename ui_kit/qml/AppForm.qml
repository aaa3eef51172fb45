import QtQuick
import Brantel.Shell
import Brantel.Kit

// The form container: its fields register with the helper by name while it is on screen.
Column {
    id: form
    property FormHelper helper
    readonly property bool isAppForm: true
    spacing: AppTheme.spaceM
    Component.onCompleted: if (helper) helper.mount()
    Component.onDestruction: if (helper) helper.unmount()
}
