import QtQuick
import Brantel.Shell
import Brantel.Kit

// A check box row with its translated label; a tap on the row or the box toggles it.
Item {
    id: tile
    objectName: "labeledSwitchTile"
    property string labelKey
    // true, false, or null for none.
    property var value: null
    property color labelColor: AppTheme.withAlpha(AppTheme.ink, 0.8)
    property real labelSize: AppTheme.fontBody
    property color borderColor: AppTheme.primary
    signal changed(var value)
    implicitWidth: box.width + label.implicitWidth + AppTheme.s(12)
    implicitHeight: Math.max(AppTheme.s(36), label.implicitHeight)

    Rectangle {
        id: box
        objectName: "switchTileBox"
        anchors.verticalCenter: parent.verticalCenter
        width: AppTheme.s(20)
        height: width
        radius: AppTheme.radiusS
        color: tile.value === true ? AppTheme.primary : "transparent"
        border.color: tile.value === true ? AppTheme.primary : tile.borderColor
        border.width: AppTheme.s(2)
        Text {
            anchors.centerIn: parent
            visible: tile.value === true
            text: "\u2713"
            color: AppTheme.inkOnPrimary
            font.pixelSize: parent.width * 0.8
        }
    }
    TranslatedText {
        id: label
        anchors.left: box.right
        anchors.leftMargin: AppTheme.spaceM
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        key: tile.labelKey
        color: tile.labelColor
        font.pixelSize: tile.labelSize
    }
    TapArea {
        anchors.fill: parent
        onTapped: tile.changed(tile.value !== true)
    }
}
