import QtQuick
import Brantel.Shell
import Brantel.Kit

// One ordered product: name and code, quantity and unit price, VAT, discount and commission,
// and the line's total.
Column {
    id: row
    required property var item
    width: parent ? parent.width : 0
    topPadding: AppTheme.spaceS
    bottomPadding: AppTheme.spaceS
    spacing: AppTheme.spaceXxs

    Item {
        width: parent.width
        height: Math.max(productName.implicitHeight, productCode.implicitHeight)
        Text {
            id: productName
            width: parent.width - productCode.width - AppTheme.spaceS
            text: row.item.name
            elide: Text.ElideRight
            font.weight: Font.DemiBold
            color: AppTheme.ink
        }
        Text {
            id: productCode
            anchors.right: parent.right
            width: Math.min(row.Window.width, AppTheme.pageColumnMaxWidth) * 0.3
            horizontalAlignment: Text.AlignRight
            text: row.item.code
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    Text {
        width: parent.width
        text: row.item.quantityLine
        maximumLineCount: 2
        wrapMode: Text.WordWrap
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }
    Text {
        width: parent.width
        text: row.item.vatLine
        maximumLineCount: 2
        wrapMode: Text.WordWrap
        color: AppTheme.ink
        font.pixelSize: AppTheme.fontCaption
    }
    Row {
        width: parent.width
        spacing: AppTheme.spaceS
        visible: row.item.discountLine.length > 0 || row.item.commissionLine.length > 0
        Text {
            width: (parent.width - AppTheme.spaceS) / 2
            visible: row.item.discountLine.length > 0
            text: row.item.discountLine
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            width: (parent.width - AppTheme.spaceS) / 2
            visible: row.item.commissionLine.length > 0
            text: row.item.commissionLine
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontCaption
        }
    }
    AmountText {
        amount: row.item.total
        pixelSize: AppTheme.fontLead
    }
}
