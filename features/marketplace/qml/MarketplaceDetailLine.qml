import QtQuick
import Brantel.Shell
import Brantel.Kit

// A label and its value on one line of the order detail, the value right-aligned; tappable
// when it has an action.
Item {
    id: line
    property string labelKey
    property string value
    property real labelShare: 0.4
    property var onTap: null
    width: parent ? parent.width : 0
    height: Math.max(label.implicitHeight, valueText.implicitHeight) + 2 * AppTheme.spaceS

    TapArea {
        anchors.fill: parent
        enabled: line.onTap !== null
        onTapped: if (line.onTap) line.onTap()
    }
    TranslatedText {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * line.labelShare
        key: line.labelKey
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
        wrapMode: Text.WordWrap
    }
    Text {
        id: valueText
        objectName: line.objectName + "_value"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * (1 - line.labelShare) - AppTheme.spaceS
        horizontalAlignment: Text.AlignRight
        text: line.value
        wrapMode: Text.WordWrap
        color: line.onTap !== null ? AppTheme.action : AppTheme.ink
        font.pixelSize: AppTheme.fontBody
    }
}
