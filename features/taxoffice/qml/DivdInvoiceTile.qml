import QtQuick
import Brantel.Shell
import Brantel.Kit

// One invoice of either list, a card that is not tapped: the seller on up to two lines, the
// invoice number, the date on the right and the amount.
Rectangle {
    id: tile
    required property var row
    implicitHeight: body.implicitHeight + 2 * AppTheme.spaceM
    radius: AppTheme.radiusM
    border.color: AppTheme.border
    color: AppTheme.surface

    Column {
        id: body
        x: AppTheme.spaceL
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        spacing: AppTheme.spaceXxs
        Item {
            width: parent.width
            height: Math.max(texts.implicitHeight, date.implicitHeight)
            Column {
                id: texts
                width: parent.width - date.width - AppTheme.spaceM
                Text {
                    objectName: "divdInvoiceTitle"
                    width: parent.width
                    text: tile.row.title
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "divdInvoiceNumber"
                    width: parent.width
                    text: tile.row.docNo
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                    elide: Text.ElideRight
                }
            }
            Text {
                id: date
                objectName: "divdInvoiceDate"
                anchors.right: parent.right
                text: tile.row.date
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        AmountText {
            objectName: "divdInvoiceAmount"
            amount: tile.row.amount
            symbol: tile.row.currency
            pixelSize: AppTheme.fontBody
        }
    }
}
