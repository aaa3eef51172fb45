import QtQuick
import Brantel.Kit

// The pressable tap hint in the lower right corner of a stack.
PressScaleButton {
    id: hint
    objectName: "tapHintButton"
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: KitTheme.s(24)
    anchors.bottomMargin: KitTheme.s(10)
    width: KitTheme.s(30)
    height: KitTheme.s(30)
    Image {
        width: KitTheme.s(30)
        height: KitTheme.s(30)
        source: "qrc:/brantel/assets/icons/click.svg"
        sourceSize.width: width
        sourceSize.height: height
    }
}
