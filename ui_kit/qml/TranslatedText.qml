import QtQuick
import Brantel.Shell

// A text given as a translation key; a text that is no key shows unchanged.
Text {
    property string key
    text: key.length > 0 ? qsTr(key) : ""
    color: AppTheme.ink
    elide: Text.ElideRight
    font.pixelSize: AppTheme.fontBody
}
