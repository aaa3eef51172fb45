import QtQuick
import Brantel.Kit

// One rich text in which the words that the test marks are bold.
Text {
    id: styled
    objectName: "wordStyledText"
    property string words
    property var isBold: null
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: KitTheme.ink
    font.pixelSize: KitTheme.labelSize
    text: Format.wordStyledHtml(words, isBold)
}
