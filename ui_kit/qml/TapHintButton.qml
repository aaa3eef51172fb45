import QtQuick
import Brantel.Shell
import Brantel.Kit

// The pressable tap hint in the lower right corner of a stack.
PressScaleButton {
    id: hint
    objectName: "tapHintButton"
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: AppTheme.spaceXl
    anchors.bottomMargin: AppTheme.s(10)
    width: AppTheme.s(30)
    height: AppTheme.s(30)
    Image {
        width: AppTheme.s(30)
        height: AppTheme.s(30)
        source: "qrc:/brantel/assets/icons/click.svg"
        sourceSize.width: width
        sourceSize.height: height
    }
}
