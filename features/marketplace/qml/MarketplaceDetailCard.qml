import QtQuick
import Brantel.Shell
import Brantel.Kit

// A white card of the order detail: an optional bold title with something at its right, and
// the lines below it.
Rectangle {
    id: card
    property string titleKey
    default property alias content: cardColumn.data
    property alias trailing: trailingHolder.data
    x: AppTheme.spaceL
    width: parent ? parent.width - 2 * x : 0
    height: cardColumn.implicitHeight + 2 * AppTheme.spaceM
    radius: AppTheme.radiusM
    color: AppTheme.surface
    Column {
        id: cardColumn
        x: AppTheme.spaceM
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        Item {
            visible: card.titleKey.length > 0
            width: parent.width
            height: visible ? Math.max(titleText.implicitHeight, trailingHolder.childrenRect.height)
                              + AppTheme.spaceS
                            : 0
            TranslatedText {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                key: card.titleKey
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
            Item {
                id: trailingHolder
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }
}
