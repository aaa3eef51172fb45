import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The receipts of the chosen type in the current period (the first page of them); a card's
// sheet edits, processes or deletes a draft, or turns a processed receipt back into a draft.
ListPageScaffold {
    id: page
    objectName: "StockReceiptListPage"
    title: "stock_receipts"
    addLabel: "add_stock_receipt"
    onAdd: () => StockReceipts.openAddForm()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                StockReceiptCard {
                    width: sheet.width
                    title: sheet.row.title
                    heavy: sheet.row.heavy
                    description: sheet.row.description
                    dateText: sheet.row.date
                    badgeKey: sheet.row.isDraft ? "draft" : "processed"
                    badgeColor: sheet.row.isDraft ? AppTheme.badge : AppTheme.accent
                }
            }
            // What each entry of the row's menu does; the row says which are greyed.
            readonly property var run: ({
                edit: () => StockReceipts.openEditForm(sheet.row.id),
                undo: () => StockReceipts.undoFromList(sheet.row.id),
                process: () => StockReceipts.processFromList(sheet.row.id),
                "delete": () => StockReceipts.confirmDelete(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXxs
        TranslatedText {
            objectName: "receiptListTitle"
            width: parent.width
            key: StockReceipts.listTitleKey
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Text {
            objectName: "receiptCount"
            visible: StockReceipts.totalStockReceipt > 0
            text: qsTr("piece").replace("@PIECE", StockReceipts.totalStockReceipt)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    PagedListView {
        objectName: "receiptRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: StockReceipts.rows
        onRefresh: () => StockReceipts.reload()
        delegate: StockReceiptCard {
            required property int index
            required property var row
            objectName: "receiptRow_" + index
            width: ListView.view.width
            title: row.title
            heavy: row.heavy
            description: row.description
            dateText: row.date
            badgeKey: row.isDraft ? "draft" : "processed"
            badgeColor: row.isDraft ? AppTheme.badge : AppTheme.accent
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
