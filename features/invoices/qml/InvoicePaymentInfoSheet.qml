import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts

// Read-only: an invoice's current account, its total and what is still open, and the
// collections or payments already recorded against it.
SheetScaffold {
    id: sheet
    objectName: "InvoicePaymentInfoSheet"
    // invoicePaymentInfo: act, total, remaining, symbol, payments.
    property var info: ({})
    readonly property var payments: info.payments ?? []
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)

    component SectionTitle: TranslatedText {
        width: column.width
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    component AmountRow: Item {
        id: amountRow
        property string labelKey
        property real amount: 0
        width: column.width
        height: Math.max(rowLabel.implicitHeight, rowAmount.implicitHeight)
        TranslatedText {
            id: rowLabel
            anchors.verticalCenter: parent.verticalCenter
            key: amountRow.labelKey
        }
        AmountText {
            id: rowAmount
            objectName: amountRow.objectName + "Amount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            amount: amountRow.amount
            symbol: sheet.info.symbol ?? ""
            pixelSize: AppTheme.fontBody
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: AppTheme.spaceL
            width: sheet.width - 2 * x
            topPadding: AppTheme.spaceL
            bottomPadding: AppTheme.spaceL
            spacing: AppTheme.spaceM

            SectionTitle { key: "invoice_info" }
            Loader {
                width: parent.width
                active: sheet.info.act !== undefined
                sourceComponent: ActListItem {
                    row: sheet.info.act
                    readOnly: true
                }
            }
            SectionTitle { key: "invoice_amount_info" }
            AmountRow {
                objectName: "paymentInfoTotal"
                labelKey: "total_amount"
                amount: sheet.info.total ?? 0
            }
            AmountRow {
                objectName: "paymentInfoRemaining"
                labelKey: "remaining_amount"
                amount: sheet.info.remaining ?? 0
            }
            Column {
                objectName: "paymentInfoPayments"
                width: parent.width
                spacing: AppTheme.spaceS
                visible: sheet.payments.length > 0
                SectionTitle { key: "invoice_payment_info" }
                Text {
                    objectName: "paymentInfoCount"
                    text: qsTr("piece").replace("@PIECE", String(sheet.payments.length))
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Repeater {
                    model: sheet.payments
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        required property int index
                        readonly property color accentColor: tile.modelData.isPayment
                                                             ? AppTheme.badge : AppTheme.accent
                        objectName: "paymentInfoTile_" + tile.index
                        width: column.width
                        height: tileColumn.implicitHeight + 2 * AppTheme.spaceS
                        radius: AppTheme.radiusS
                        color: AppTheme.withAlpha(tile.accentColor, 0.08)
                        Rectangle {
                            width: AppTheme.stripeWidth
                            height: parent.height
                            radius: width / 2
                            color: tile.accentColor
                        }
                        Column {
                            id: tileColumn
                            x: AppTheme.spaceM
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - tileAmount.width - AppTheme.spaceM
                            Text {
                                width: parent.width
                                text: tile.modelData.title
                                elide: Text.ElideRight
                                color: AppTheme.ink
                                font.pixelSize: AppTheme.fontBody
                                font.weight: Font.DemiBold
                            }
                            Text {
                                width: parent.width
                                visible: text.length > 0
                                text: tile.modelData.date
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                        AmountText {
                            id: tileAmount
                            objectName: "paymentInfoTileAmount"
                            anchors.right: parent.right
                            anchors.rightMargin: AppTheme.spaceM
                            anchors.verticalCenter: parent.verticalCenter
                            visible: tile.modelData.amount !== undefined && tile.modelData.amount !== null
                            amount: visible ? tile.modelData.amount : 0
                            symbol: tile.modelData.symbol
                            color: tile.accentColor
                            pixelSize: AppTheme.fontBody
                        }
                    }
                }
            }
        }
    }
}
