import QtQuick
import Brantel.Shell
import Brantel.Kit

// One archived invoice: receiver, number, amount and type, date and the archive status. At the
// head of its own sheet it shows no arrow and takes no tap.
Rectangle {
    id: card
    required property var row
    property bool sheetMode: false
    signal tapped()
    implicitHeight: body.implicitHeight + 2 * AppTheme.spaceM
    radius: AppTheme.radiusL
    color: AppTheme.surface
    border.color: AppTheme.border

    Column {
        id: body
        x: AppTheme.spaceM
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        spacing: AppTheme.spaceXs
        Text {
            objectName: "archiveReceiver"
            width: parent.width
            text: card.row.receiverName || ""
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        Item {
            width: parent.width
            height: docNo.implicitHeight
            Text {
                id: docNo
                text: card.row.docNo || ""
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Text {
                anchors.right: parent.right
                visible: !card.sheetMode
                font.family: Icons.family
                font.pixelSize: AppTheme.iconM
                text: Icons.text("chevron_right")
                color: AppTheme.inactive
            }
        }
        Item {
            width: parent.width
            height: Math.max(amount.height, typeName.implicitHeight)
            AmountText {
                id: amount
                objectName: "archiveAmount"
                visible: card.row.hasTotal === true
                amount: card.row.total || 0
                symbol: card.row.currencyCode || ""
                pixelSize: AppTheme.fontLead
            }
            Text {
                id: typeName
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: card.row.typeName || ""
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
        }
        Item {
            width: parent.width
            height: Math.max(date.implicitHeight, chip.height)
            Text {
                id: date
                anchors.verticalCenter: parent.verticalCenter
                text: card.row.issueDate || ""
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Rectangle {
                id: chip
                objectName: "archiveStatus"
                anchors.right: parent.right
                visible: card.row.hasStatus === true
                radius: AppTheme.pillRadius
                color: card.row.statusColour || AppTheme.accent
                width: chipText.implicitWidth + AppTheme.spaceM
                height: chipText.implicitHeight + AppTheme.spaceXs
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: card.row.statusText || ""
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fontCaption
                }
            }
        }
    }
    TapArea {
        anchors.fill: parent
        enabled: !card.sheetMode
        radius: card.radius
        onTapped: card.tapped()
    }
}
