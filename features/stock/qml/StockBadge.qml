import QtQuick
import Brantel.Shell
import Brantel.Kit

// A small coloured label holding a translated key.
Rectangle {
    property string key
    property color fill: AppTheme.badge
    width: label.implicitWidth + 2 * AppTheme.spaceS
    height: label.implicitHeight + AppTheme.spaceXs
    radius: AppTheme.radiusS
    color: fill
    TranslatedText {
        id: label
        anchors.centerIn: parent
        key: parent.key
        color: AppTheme.inkOnPrimary
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.DemiBold
    }
}
