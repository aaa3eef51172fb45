import QtQuick
import Brantel.Shell
import Brantel.Kit

// An icon button: a glyph or a picture. Throttled by the shared 1 s window unless unthrottled.
Item {
    id: button
    property int glyph: 0
    property string glyphFamily: Icons.family
    property url source
    property real iconSize: AppTheme.s(24)
    property color color: AppTheme.ink
    property bool unthrottled: false
    // A stop of the Tab chain (a bar drawn under a menu page is not).
    property bool tabStop: true
    // The keyboard is here and the ring shows it.
    readonly property alias visualFocus: tapArea.visualFocus
    signal clicked()
    implicitWidth: iconSize + AppTheme.s(16)
    implicitHeight: iconSize + AppTheme.s(16)

    Text {
        anchors.centerIn: parent
        visible: button.glyph > 0
        text: button.glyph > 0 ? String.fromCodePoint(button.glyph) : ""
        font.family: button.glyphFamily
        font.pixelSize: button.iconSize
        color: button.color
    }
    Image {
        anchors.centerIn: parent
        visible: button.source.toString().length > 0 // qmllint disable type
        source: button.source
        sourceSize.width: button.iconSize
        sourceSize.height: button.iconSize
    }
    TapArea {
        id: tapArea
        anchors.fill: parent
        radius: width / 2
        activeFocusOnTab: enabled && button.tabStop
        onTapped: if (button.unthrottled || Throttles.accept("tiles")) button.clicked()
    }
}
