import QtQuick

// A flat text button; its action runs directly on every tap.
Item {
    id: button
    property string key
    property color color: KitTheme.ink
    property real fontSize: KitTheme.labelSize
    property int fontWeight: Font.DemiBold
    signal clicked()
    implicitWidth: label.implicitWidth + KitTheme.s(24)
    implicitHeight: Math.max(label.implicitHeight + KitTheme.s(16), KitTheme.s(36))

    TranslatedText {
        id: label
        anchors.centerIn: parent
        key: button.key
        color: button.color
        font.pixelSize: button.fontSize
        font.weight: button.fontWeight
    }
    TapArea {
        anchors.fill: parent
        radius: 4
        onTapped: button.clicked()
    }
}
