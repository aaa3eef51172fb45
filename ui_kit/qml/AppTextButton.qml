import QtQuick
import Brantel.Shell

// A flat text button; its action runs directly on every tap.
Item {
    id: button
    property string key
    property color color: AppTheme.ink
    property real fontSize: AppTheme.fontBody
    property int fontWeight: Font.DemiBold
    // The keyboard is here and the ring shows it.
    readonly property alias visualFocus: tapArea.visualFocus
    signal clicked()
    implicitWidth: label.implicitWidth + AppTheme.s(24)
    implicitHeight: Math.max(label.implicitHeight + AppTheme.s(16), AppTheme.s(36))

    TranslatedText {
        id: label
        anchors.centerIn: parent
        key: button.key
        color: button.color
        font.pixelSize: button.fontSize
        font.weight: button.fontWeight
    }
    TapArea {
        id: tapArea
        anchors.fill: parent
        radius: AppTheme.fixed.radiusS
        onTapped: button.clicked()
    }
}
