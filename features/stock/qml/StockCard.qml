import QtQuick
import Brantel.Shell
import Brantel.Kit

// One product or service: name with its balance, code and VAT, the sale price at the bottom
// left and the type and tracking badges at the right. Its tap runs `onTap`.
Rectangle {
    id: card
    required property var row
    // "salePrice" or "purchasePrice": which row price the card shows.
    property string priceKey: "salePrice"
    property bool showOptions: true
    property var onTap: null
    readonly property var price: row[priceKey]
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    Column {
        id: column
        x: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x - (more.visible ? more.width : 0)
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, balance.implicitHeight)
            Text {
                id: title
                objectName: "stockName"
                width: parent.width - balance.implicitWidth - AppTheme.spaceS
                text: card.row.name
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                id: balance
                objectName: "stockBalance"
                anchors.right: parent.right
                text: qsTr("acc_balance") + ": " + card.row.amountInWarehouse + " "
                      + card.row.measurementUnitName
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        Text {
            width: parent.width
            visible: card.row.code.length > 0
            text: card.row.code
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            width: parent.width
            text: qsTr("vat_percent") + ": " + card.row.vatText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Item {
            width: parent.width
            height: badges.height
            AmountText {
                objectName: "stockPrice"
                anchors.verticalCenter: parent.verticalCenter
                visible: !!card.price
                amount: card.price ? card.price.amount : 0
                symbol: card.price ? card.price.currencyCode : ""
                pixelSize: AppTheme.fontBody
            }
            Row {
                id: badges
                anchors.right: parent.right
                spacing: AppTheme.spaceXs
                StockBadge {
                    objectName: "stockTypeBadge"
                    visible: card.row.typeKey.length > 0
                    key: card.row.typeKey
                    fill: AppTheme.badge
                }
                StockBadge {
                    objectName: "stockTrackingBadge"
                    key: card.row.trackingEnabled ? "stock_tracking_enabled"
                                                  : "stock_tracking_disabled"
                    fill: card.row.trackingEnabled ? AppTheme.accent : AppTheme.badge
                }
            }
        }
    }
    TapArea {
        anchors.fill: parent
        enabled: card.onTap !== null
        onTapped: card.onTap()
    }
    AppIconButton {
        id: more
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: AppTheme.spaceXs
        visible: card.showOptions && card.onTap !== null
        glyph: Icons.glyph("more_vert")
        onClicked: card.onTap()
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: card.width - 2 * x
        height: 1
        color: AppTheme.border
    }
}
