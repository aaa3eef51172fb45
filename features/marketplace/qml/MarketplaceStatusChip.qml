import QtQuick
import Brantel.Shell
import Brantel.Kit

// A status or invoiced chip: white text on the theme colour the tone names ("accent", "badge",
// "primary"); without a tone it has no fill.
Rectangle {
    id: chip
    property string key
    property string tone
    width: label.implicitWidth + 2 * AppTheme.spaceS
    height: Math.max(label.implicitHeight + AppTheme.spaceXs, AppTheme.tagHeight)
    radius: AppTheme.pillRadius
    color: chip.tone.length > 0 ? AppTheme[chip.tone] : "transparent"
    border.width: chip.tone.length > 0 ? 0 : 1
    border.color: AppTheme.border
    TranslatedText {
        id: label
        anchors.centerIn: parent
        key: chip.key
        font.pixelSize: AppTheme.fontCaption
        color: chip.tone.length > 0 ? AppTheme.inkOnPrimary : AppTheme.ink
    }
}
