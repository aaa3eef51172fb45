import QtQuick
import Brantel.Shell
import Brantel.Kit

// One price: its currency code, unit, price type chip and amount, and the default marker.
// Its tap runs `onTap`.
Rectangle {
    id: card
    required property var row
    // The unit as the backend names it, or as the loaded units name it.
    property bool definedUnitName: false
    property bool showOptions: true
    property var onTap: null
    readonly property color typeColor: row.isSales ? AppTheme.accent : AppTheme.badge
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    Text {
        objectName: "defaultMarker"
        x: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        visible: card.row.isDefault
        text: Icons.text("star")
        font.family: Icons.family
        font.pixelSize: AppTheme.fontLead
        color: card.typeColor
    }
    Column {
        id: column
        x: AppTheme.spaceXxl
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - x - AppTheme.spaceL - (more.visible ? more.width : 0)
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(code.implicitHeight, amount.implicitHeight)
            Text {
                id: code
                objectName: "priceCurrencyCode"
                text: Format.currencySign(card.row.currencyCode)
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            AmountText {
                id: amount
                objectName: "priceAmount"
                anchors.right: parent.right
                amount: card.row.unitPrice
                symbol: card.row.currencyCode
                pixelSize: AppTheme.fontBody
            }
        }
        Item {
            width: parent.width
            height: Math.max(unit.implicitHeight, chip.height)
            Text {
                id: unit
                objectName: "priceUnit"
                anchors.verticalCenter: parent.verticalCenter
                text: card.definedUnitName ? card.row.definedUnitName : card.row.measureUnitName
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            StockBadge {
                id: chip
                objectName: "priceTypeChip"
                anchors.right: parent.right
                key: card.row.typeLabel
                fill: card.typeColor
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
        anchors.verticalCenter: parent.verticalCenter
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
