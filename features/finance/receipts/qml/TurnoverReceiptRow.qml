import QtQuick
import Brantel.Shell
import Brantel.Kit

// One turnover receipt: its description, amount, whether it is a debit or a credit and whether
// it is a draft or processed. As a sheet's header it ignores taps.
Rectangle {
    id: receipt
    // turnoverReceiptRow's map.
    required property var row
    property var onTap: null
    implicitHeight: content.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    component Chip: Rectangle {
        property string key
        radius: height / 2
        width: label.implicitWidth + AppTheme.spaceM
        height: label.implicitHeight + AppTheme.spaceXxs
        TranslatedText {
            id: label
            anchors.centerIn: parent
            key: parent.key
            color: AppTheme.inkOnPrimary
            font.pixelSize: AppTheme.fontCaption
        }
    }

    TapArea {
        anchors.fill: parent
        enabled: receipt.onTap !== null
        onTapped: receipt.onTap()
    }
    Item {
        id: content
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: Math.max(names.implicitHeight, amount.implicitHeight)
        Column {
            id: names
            width: parent.width - amount.width - AppTheme.spaceS
            spacing: AppTheme.spaceXxs
            Text {
                objectName: "turnoverDescription"
                width: parent.width
                text: receipt.row.title
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Row {
                spacing: AppTheme.spaceXs
                Chip {
                    objectName: "turnoverType"
                    visible: receipt.row.typeKey !== ""
                    key: receipt.row.typeKey
                    color: receipt.row.isDebit ? AppTheme.accent : AppTheme.badge
                }
                Chip {
                    objectName: "turnoverStatus"
                    key: receipt.row.statusKey
                    color: receipt.row.isDraft ? AppTheme.badge : AppTheme.accent
                }
            }
        }
        AmountText {
            id: amount
            objectName: "turnoverAmount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            amount: receipt.row.amount
            symbol: receipt.row.currencyCode
            pixelSize: AppTheme.fontBody
        }
    }
    HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
}
