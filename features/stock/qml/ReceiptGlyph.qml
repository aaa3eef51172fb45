import QtQuick
import Brantel.Shell
import Brantel.Kit

// One icon of the receipt pages, from the icon font.
Text {
    property int glyph: 0
    text: glyph > 0 ? String.fromCodePoint(glyph) : ""
    font.family: Icons.family
    font.pixelSize: AppTheme.receiptGlyphSize
    color: AppTheme.ink
}
