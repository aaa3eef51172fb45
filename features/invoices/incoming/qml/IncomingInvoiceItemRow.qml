import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// One stored line of an incoming invoice: its name, quantity and price, its VAT, its discount,
// ÖTV and withholding, its total in the invoice's currency and the delete button. A tap opens
// the line; without `onTap` a tap does nothing.
Rectangle {
    id: row
    property var item: ({})
    property var onTap: null
    property var onDelete: null
    property bool deletable: true
    implicitHeight: Math.max(lines.implicitHeight, side.implicitHeight)
                    + 2 * AppTheme.itemRowPadding
    radius: AppTheme.radiusM
    color: AppTheme.surface
    border.color: AppTheme.divider
    scale: tap.pressed ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: 200 } }

    TapArea {
        id: tap
        anchors.fill: parent
        onTapped: if (row.onTap && Throttles.accept("tiles")) row.onTap(row.item.id)
    }
    Column {
        id: lines
        x: AppTheme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - side.width - AppTheme.spaceM
        spacing: AppTheme.spaceXxs
        Text {
            objectName: "itemName"
            width: parent.width
            text: row.item.name || ""
            elide: Text.ElideRight
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "itemQuantityLine"
            width: parent.width
            text: row.item.quantityLine || ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "itemVatLine"
            width: parent.width
            text: row.item.vatLine || ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "itemExtraLine"
            visible: text.length > 0
            width: parent.width
            text: row.item.extraLine || ""
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    Row {
        id: side
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spaceXs
        AmountText {
            objectName: "itemTotal"
            anchors.verticalCenter: parent.verticalCenter
            amount: row.item.total || 0
            symbol: row.item.code || ""
            pixelSize: AppTheme.fontBody
        }
        AppIconButton {
            objectName: "deleteInvoiceItem"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.deletable
            Accessible.name: qsTr("delete")
            glyph: Icons.glyph("delete")
            color: AppTheme.badge
            onClicked: if (row.onDelete) row.onDelete(row.item.id)
        }
    }
}
