import QtQuick
import Brantel.Kit

// A check box row with its translated label; a tap on the row or the box toggles it.
Item {
    id: tile
    objectName: "labeledSwitchTile"
    property string labelKey
    // true, false, or null for none.
    property var value: null
    property color labelColor: Qt.rgba(0x38 / 255, 0x36 / 255, 0x44 / 255, 0.8)
    property real labelSize: KitTheme.s(14)
    property color borderColor: KitTheme.barBlue
    signal changed(var value)
    implicitWidth: box.width + label.implicitWidth + KitTheme.s(12)
    implicitHeight: Math.max(KitTheme.s(36), label.implicitHeight)

    Rectangle {
        id: box
        objectName: "switchTileBox"
        anchors.verticalCenter: parent.verticalCenter
        width: KitTheme.s(20)
        height: width
        radius: KitTheme.s(4)
        color: tile.value === true ? KitTheme.barBlue : "transparent"
        border.color: tile.value === true ? KitTheme.barBlue : tile.borderColor
        border.width: KitTheme.s(2)
        Text {
            anchors.centerIn: parent
            visible: tile.value === true
            text: "\u2713"
            color: KitTheme.white
            font.pixelSize: parent.width * 0.8
        }
    }
    TranslatedText {
        id: label
        anchors.left: box.right
        anchors.leftMargin: KitTheme.s(12)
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
