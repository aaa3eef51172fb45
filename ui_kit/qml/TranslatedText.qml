import QtQuick

// A text given as a translation key; a text that is no key shows unchanged.
Text {
    property string key
    text: key.length > 0 ? qsTr(key) : ""
    color: KitTheme.ink
    elide: Text.ElideRight
    font.pixelSize: KitTheme.labelSize
}
