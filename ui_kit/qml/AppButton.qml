import QtQuick
import Brantel.Kit

// The filled button; taps pass through a throttle (the shared 300 ms one by default), so a
// second tap within the window is dropped.
Item {
    id: button
    property string key
    property color background: KitTheme.accent
    property color labelColor: KitTheme.white
    property real radius: KitTheme.s(8)
    property color borderColor: "transparent"
    property int fontWeight: Font.DemiBold
    property bool disabled: false
    // "buttons", "saveBar", "stepper" or "tiles": which shared throttle takes the taps.
    property string throttle: "buttons"
    default property alias content: holder.data
    signal clicked()
    implicitWidth: Math.max(label.implicitWidth + KitTheme.s(32), KitTheme.s(64))
    implicitHeight: KitTheme.s(48)

    Rectangle {
        anchors.fill: parent
        radius: button.radius
        color: button.disabled ? "#DDDDDD" : button.background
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
        color: button.disabled ? KitTheme.grey : button.labelColor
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
        onTapped: if (Throttles.accept(button.throttle)) button.clicked()
    }
}
