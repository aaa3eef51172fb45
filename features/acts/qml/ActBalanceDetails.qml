import QtQuick
import Brantel.Shell
import Brantel.Kit

// Every balance of one act by currency, the sign kept.
SheetScaffold {
    id: sheet
    objectName: "actBalanceDetails"
    required property var row
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            width: parent.width
            key: "act_balance_details"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        HorizontalRule { width: parent.width }
        Repeater {
            model: sheet.row.balances
            delegate: Item {
                id: entry
                required property var modelData
                width: column.width
                height: label.implicitHeight + AppTheme.spaceS
                TranslatedText {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - amount.width
                    key: entry.modelData.labelKey
                }
                Row {
                    id: amount
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: AppTheme.spaceXs
                    AmountText {
                        objectName: "balanceAmount"
                        amount: entry.modelData.amount
                        symbol: entry.modelData.symbol
                        pixelSize: AppTheme.fontBody
                        fontWeight: Font.Bold
                    }
                    TranslatedText {
                        visible: entry.modelData.paymentDue
                        anchors.verticalCenter: parent.verticalCenter
                        key: "need_payment"
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
            }
        }
    }
}
