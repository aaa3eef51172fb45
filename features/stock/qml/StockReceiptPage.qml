import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The choice of a receipt type; a tile opens the receipts of its type once they have loaded.
ListPageScaffold {
    id: page
    objectName: "StockReceiptPage"

    readonly property var types: [
        { type: 10, titleKey: "stock_receipts_entry", descKey: "stock_receipts_entry_desc", glyph: Icons.glyph("move_to_inbox") },
        { type: 20, titleKey: "stock_receipts_exit", descKey: "stock_receipts_exit_desc", glyph: Icons.glyph("unarchive") },
        { type: 30, titleKey: "stock_receipts_adjustment", descKey: "stock_receipts_adjustment_desc", glyph: Icons.glyph("tune") },
        { type: 40, titleKey: "stock_receipts_loss", descKey: "stock_receipts_loss_desc", glyph: Icons.glyph("unarchive") },
        { type: 50, titleKey: "stock_receipts_transfer", descKey: "stock_receipts_transfer_desc", glyph: Icons.glyph("swap_horiz") }
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + AppTheme.spaceL
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            topPadding: AppTheme.spaceS
            spacing: AppTheme.spaceS
            TranslatedText {
                width: parent.width
                key: "stock_receipts"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            TranslatedText {
                width: parent.width
                key: "stock_receipts_desc"
                color: AppTheme.secondaryText
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
            Repeater {
                model: page.types
                Rectangle {
                    id: tile
                    required property var modelData
                    objectName: "receiptTypeTile_" + modelData.type
                    width: column.width
                    height: tileRow.implicitHeight + 2 * AppTheme.spaceM
                    radius: AppTheme.radiusM
                    color: AppTheme.surface
                    border.color: AppTheme.divider
                    Row {
                        id: tileRow
                        x: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * x
                        spacing: AppTheme.spaceM
                        ReceiptGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: tile.modelData.glyph
                            color: AppTheme.primary
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - AppTheme.receiptTypeGlyphsWidth
                            spacing: AppTheme.spaceXxs
                            TranslatedText {
                                width: parent.width
                                key: tile.modelData.titleKey
                                font.weight: Font.DemiBold
                            }
                            TranslatedText {
                                width: parent.width
                                key: tile.modelData.descKey
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                                wrapMode: Text.Wrap
                                elide: Text.ElideNone
                            }
                        }
                        ReceiptGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: Icons.glyph("chevron_right")
                            color: AppTheme.secondaryText
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        onTapped: StockReceipts.chooseType(tile.modelData.type)
                    }
                }
            }
        }
    }
}
