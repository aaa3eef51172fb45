import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The receipt before it is processed: its header, what it does, and for every item the
// warehouse balance before and after. Built once when it opens.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "StockReceiptSummarySheet"
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)

    property var summary: ({})
    Component.onCompleted: summary = StockReceipts.summary()

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            width: sheet.width
            topPadding: AppTheme.spaceL
            bottomPadding: AppTheme.spaceL
            spacing: AppTheme.spaceM

            TranslatedText {
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                key: "stock_receipt_info"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
            StockReceiptCard {
                objectName: "summaryCard"
                width: parent.width
                title: sheet.summary.title || ""
                description: sheet.summary.description || ""
                dateText: sheet.summary.date || ""
                badgeKey: sheet.summary.badgeKey || ""
            }
            WordStyledText {
                objectName: "summarySentence"
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                words: sheet.summary.sentence || ""
                isBold: word => (sheet.summary.boldWords || []).indexOf(word) >= 0
            }
            TranslatedText {
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                key: "stock_balances"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
            HorizontalRule { width: parent.width }
            ListView {
                id: balanceRows
                objectName: "summaryRows"
                width: parent.width
                height: Math.min(contentHeight, sheet.windowHeight * 0.3)
                clip: true
                interactive: contentHeight > height
                model: sheet.summary.rows || []
                delegate: Column {
                    id: balanceRow
                    required property int index
                    required property var modelData
                    objectName: "summaryRow_" + index
                    width: ListView.view.width
                    readonly property color lineColor: modelData.decreasing ? AppTheme.badge
                                                                           : AppTheme.accent
                    Row {
                        x: AppTheme.spaceL
                        width: parent.width - 2 * x
                        topPadding: AppTheme.spaceS
                        bottomPadding: AppTheme.spaceS
                        Column {
                            width: parent.width * 0.45
                            Text {
                                width: parent.width
                                text: balanceRow.modelData.stockName
                                elide: Text.ElideRight
                                color: AppTheme.ink
                                font.weight: Font.DemiBold
                            }
                            Text {
                                text: balanceRow.modelData.unitName
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                            AmountText {
                                visible: balanceRow.modelData.hasPrice
                                width: parent.width
                                height: visible ? implicitHeight : 0
                                amount: balanceRow.modelData.unitPrice
                                symbol: balanceRow.modelData.currencyName
                                pixelSize: AppTheme.fontBody
                            }
                        }
                        Column {
                            width: parent.width * 0.55
                            spacing: AppTheme.spaceXxs
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignRight
                                text: balanceRow.modelData.sourceName
                                elide: Text.ElideRight
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                            Text {
                                objectName: "summarySourceLine"
                                width: parent.width
                                horizontalAlignment: Text.AlignRight
                                text: balanceRow.modelData.adjustment
                                      ? balanceRow.modelData.movement
                                      : balanceRow.modelData.sourceRem + "  ("
                                        + (balanceRow.modelData.decreasing ? "−" : "+")
                                        + balanceRow.modelData.movement + ")  → "
                                        + balanceRow.modelData.sourceAfter
                                color: balanceRow.lineColor
                                font.weight: Font.DemiBold
                            }
                            Text {
                                visible: balanceRow.modelData.hasTarget
                                width: parent.width
                                horizontalAlignment: Text.AlignRight
                                text: balanceRow.modelData.targetName
                                elide: Text.ElideRight
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                            Text {
                                objectName: "summaryTargetLine"
                                visible: balanceRow.modelData.hasTarget
                                width: parent.width
                                horizontalAlignment: Text.AlignRight
                                text: balanceRow.modelData.targetRem + "  (+"
                                      + balanceRow.modelData.movement + ")  → "
                                      + balanceRow.modelData.targetAfter
                                color: AppTheme.accent
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                    HorizontalRule { width: parent.width }
                }
            }
            FieldRow {
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                AppButton {
                    objectName: "summaryBack"
                    variant: AppButton.Outlined
                    key: "back"
                    onClicked: Modals.closeTop()
                }
                AppButton {
                    id: mainButton
                    objectName: "summaryProcess"
                    key: "process"
                    onClicked: StockReceipts.processFromSummary()
                }
            }
        }
    }
}
