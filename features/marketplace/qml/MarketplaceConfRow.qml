import QtQuick
import Brantel.Shell
import Brantel.Kit

// One connection: its name and account number on a bordered card with the marketplace's
// wordmark at the right. The copy that heads the row's own sheet takes no taps.
Item {
    id: row
    required property var connection
    property bool isSheetTitle: false
    property var onTap: null
    implicitHeight: card.height

    Rectangle {
        id: card
        width: row.width
        height: content.implicitHeight + 2 * AppTheme.spaceM
        radius: AppTheme.radiusM
        color: AppTheme.surface
        border.color: AppTheme.border
        border.width: 1
        TapArea {
            objectName: "confCard_" + row.connection.id
            anchors.fill: parent
            radius: card.radius
            enabled: !row.isSheetTitle
            onTapped: if (row.onTap) row.onTap()
        }
        MarketplaceLogo {
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            name: row.connection.logo
            opacity: 0.8
        }
        Column {
            id: content
            x: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * x
            spacing: AppTheme.spaceXs
            Text {
                objectName: "confName_" + row.connection.id
                width: parent.width * 0.6
                text: row.connection.name
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
                color: AppTheme.ink
            }
            Text {
                objectName: "confAccount_" + row.connection.id
                text: row.connection.account
                font.pixelSize: AppTheme.fontCaption
                color: AppTheme.secondaryText
            }
        }
    }
}
