import QtQuick
import Brantel.Shell
import QtQuick.Controls
import Brantel.Kit

// A switch drawn at 1.2 times its size; a change reports the new value.
Switch {
    id: control
    objectName: "scaledSwitch"
    property var value: false
    signal changed(bool value)
    checked: value === true
    scale: 1.2
    palette.highlight: AppTheme.action
    onToggled: changed(checked)
}
