import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// One price definition: its active mark, name, date line and the badge of whom it is for.
Rectangle {
    id: card
    required property var row
    property var onTap: null
    implicitHeight: content.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    Row {
        id: content
        x: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x
        spacing: AppTheme.spaceM
        Text {
            objectName: "definitionStatus"
            anchors.verticalCenter: parent.verticalCenter
            text: card.row.isActive ? Icons.text("check_circle") : Icons.text("highlight_off")
            font.family: Icons.family
            font.pixelSize: AppTheme.fontTitle
            color: card.row.isActive ? AppTheme.accent : AppTheme.badge
        }
        Column {
            width: parent.width - parent.spacing - AppTheme.iconL
            spacing: AppTheme.spaceXs
            Text {
                objectName: "definitionName"
                width: parent.width
                text: card.row.name
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "definitionDates"
                width: parent.width
                visible: card.row.dateLine.length > 0
                text: card.row.dateLine
                wrapMode: Text.Wrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            StockBadge {
                visible: card.row.typeKey.length > 0
                key: card.row.typeKey
                fill: AppTheme[card.row.typeTone]
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.divider
    }
    TapArea {
        anchors.fill: parent
        enabled: card.onTap !== null
        onTapped: if (card.onTap) card.onTap()
    }
}
