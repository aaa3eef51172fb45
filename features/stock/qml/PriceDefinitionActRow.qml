import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// An act of a price definition: its legal name, tax office and type badge. In the selection
// sheet the border marks a selected act and the fill one that is already chosen.
Rectangle {
    id: card
    required property var row
    property bool selected: false
    property bool alreadyChosen: false
    property var onTap: null
    implicitHeight: column.implicitHeight + AppTheme.compactCardPadding
    radius: AppTheme.radiusM
    border.width: 1
    border.color: selected ? AppTheme.accent : AppTheme.border
    color: alreadyChosen ? AppTheme.unavailableFill : AppTheme.surface

    Column {
        id: column
        x: AppTheme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x
        spacing: AppTheme.spaceXs
        Text {
            objectName: "actName"
            width: parent.width
            text: card.row.legalName
            elide: Text.ElideRight
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
        Item {
            width: parent.width
            height: Math.max(office.implicitHeight, typeBadge.height)
            Text {
                id: office
                width: parent.width - typeBadge.width - AppTheme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                text: card.row.taxOfficeName
                elide: Text.ElideRight
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            StockBadge {
                id: typeBadge
                anchors.right: parent.right
                key: card.row.key
                fill: AppTheme[card.row.tone]
            }
        }
    }
    TapArea {
        anchors.fill: parent
        radius: card.radius
        enabled: card.onTap !== null
        onTapped: if (card.onTap) card.onTap()
    }
}
