import QtQuick
import Brantel.Shell
import Brantel.Kit

// A despatch card's rounded badge: a translated label, white and bold on the colour of its tone
// ("primary", "badge" or "accent", as despatchStatusTone gives them).
Rectangle {
    id: badge
    property string key
    property string tone: "accent"
    // A text of its own instead of the key's translation (a count in it, say).
    property string label: ""
    implicitWidth: caption.implicitWidth + 2 * AppTheme.spaceS
    implicitHeight: AppTheme.tagHeight
    radius: AppTheme.pillRadius
    color: tone === "primary" ? AppTheme.primary : tone === "badge" ? AppTheme.badge
                                                                      : AppTheme.accent
    Text {
        id: caption
        anchors.centerIn: parent
        width: Math.min(implicitWidth, badge.width - 2 * AppTheme.spaceXs)
        text: badge.label.length > 0 ? badge.label : badge.key.length > 0 ? qsTr(badge.key) : ""
        elide: Text.ElideRight
        color: AppTheme.inkOnPrimary
        font.pixelSize: AppTheme.fontTiny
        font.weight: Font.Bold
    }
}
