import QtQuick
import Brantel.Shell
import Brantel.Kit

// The app's button in one of its looks; taps pass through a throttle (the shared 300 ms one by
// default), so a second tap within the window is dropped.
Item {
    id: button
    // Filled: the main action. Outlined: the other choice beside it (cancel, back). Quiet: a
    // secondary action on a light fill. Danger: a destructive action. Brand: the sign-in's
    // own colour. AccentOutlined: a light action drawn in the accent.
    enum Variant { Filled, Outlined, Quiet, Danger, Brand, AccentOutlined }
    property int variant: AppButton.Filled
    property string key
    property color background: {
        switch (button.variant) {
        case AppButton.Outlined:
        case AppButton.AccentOutlined:
            return AppTheme.surface
        case AppButton.Quiet:
            return AppTheme.idleFill
        case AppButton.Danger:
            return AppTheme.badge
        case AppButton.Brand:
            return AppTheme.primary
        default:
            return AppTheme.accent
        }
    }
    property color labelColor: {
        switch (button.variant) {
        case AppButton.Outlined:
        case AppButton.Quiet:
            return AppTheme.ink
        case AppButton.AccentOutlined:
            return AppTheme.accent
        default:
            return AppTheme.inkOnPrimary
        }
    }
    property real radius: AppTheme.radiusM
    property color borderColor: button.variant === AppButton.Outlined
                                ? AppTheme.divider
                                : button.variant === AppButton.AccentOutlined ? AppTheme.accent
                                                                              : "transparent"
    property int fontWeight: Font.DemiBold
    property bool disabled: false
    // "buttons", "saveBar", "stepper" or "tiles": which shared throttle takes the taps.
    property string throttle: "buttons"
    default property alias content: holder.data
    // The keyboard is here and the ring shows it.
    readonly property alias visualFocus: tapArea.visualFocus
    signal clicked()
    // A tap, a key on the focused button or a form's Enter: the same throttle for all.
    function press() {
        if (!button.disabled && Throttles.accept(button.throttle))
            button.clicked()
    }
    implicitWidth: Math.max(label.implicitWidth + AppTheme.spaceXxl, AppTheme.actionWidth)
    implicitHeight: AppTheme.controlHeight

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
    // Gives the button the keyboard, with its ring (a dialog's main button as it opens).
    function takeKeyboard() { tapArea.forceActiveFocus(Qt.TabFocusReason) }
    TapArea {
        id: tapArea
        anchors.fill: parent
        radius: button.radius
        enabled: !button.disabled
        onTapped: button.press()
    }
}
