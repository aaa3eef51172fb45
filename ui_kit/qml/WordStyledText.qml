import QtQuick
import Brantel.Shell
import Brantel.Kit

// One rich text in which the words that the test marks are bold.
Text {
    id: styled
    objectName: "wordStyledText"
    property string words
    property var isBold: null
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: AppTheme.ink
    font.pixelSize: AppTheme.fontBody
    text: Format.wordStyledHtml(words, isBold)
}
