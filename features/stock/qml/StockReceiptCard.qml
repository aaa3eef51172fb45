import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// One receipt: its warehouses, its description, its date and its badge. Its tap runs `onTap`.
Rectangle {
    id: card
    property string title
    property bool heavy: true
    property string description
    property string dateText
    property string badgeKey
    property color badgeColor: AppTheme.badge
    property var onTap: null
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    Column {
        id: column
        x: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x
        spacing: AppTheme.spaceXs
        Text {
            objectName: "receiptTitle"
            width: parent.width
            text: card.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: card.heavy ? Font.DemiBold : Font.Normal
        }
        Text {
            width: parent.width
            visible: card.description.length > 0
            text: card.description
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Item {
            width: parent.width
            height: Math.max(date.implicitHeight, badge.height)
            Text {
                id: date
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - badge.width - AppTheme.spaceS
                text: card.dateText
                elide: Text.ElideRight
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            StockBadge {
                id: badge
                objectName: "receiptBadge"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.badgeKey.length > 0
                key: card.badgeKey
                fill: card.badgeColor
            }
        }
    }
    TapArea {
        anchors.fill: parent
        enabled: card.onTap !== null
        onTapped: card.onTap()
    }
    HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
}
