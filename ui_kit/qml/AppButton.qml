import QtQuick
import Brantel.Shell
import Brantel.Kit

// The filled button; taps pass through a throttle (the shared 300 ms one by default), so a
// second tap within the window is dropped.
Item {
    id: button
    property string key
    property color background: AppTheme.accent
    property color labelColor: AppTheme.inkOnPrimary
    property real radius: AppTheme.radiusM
    property color borderColor: "transparent"
    property int fontWeight: Font.DemiBold
    property bool disabled: false
    // "buttons", "saveBar", "stepper" or "tiles": which shared throttle takes the taps.
    property string throttle: "buttons"
    default property alias content: holder.data
    signal clicked()
    // A tap, a key on the focused button or a form's Enter: the same throttle for all.
    function press() {
        if (!button.disabled && Throttles.accept(button.throttle))
            button.clicked()
    }
    implicitWidth: Math.max(label.implicitWidth + AppTheme.s(32), AppTheme.s(64))
    implicitHeight: AppTheme.s(48)

    Rectangle {
        anchors.fill: parent
        radius: button.radius
        color: button.disabled ? AppTheme.disabledFill : button.background
        border.color: button.borderColor
        border.width: button.borderColor.a > 0 ? 1 : 0
    }
    TranslatedText {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, button.width - 8)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideNone
        clip: true
        key: button.key
        visible: holder.children.length === 0
        color: button.disabled ? AppTheme.muted : button.labelColor
        font.weight: button.fontWeight
    }
    Item {
        id: holder
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
    TapArea {
        anchors.fill: parent
        radius: button.radius
        enabled: !button.disabled
        onTapped: button.press()
    }
}
