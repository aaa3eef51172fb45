import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The movements of the stock chosen in the stock list over a range, with the Excel export.
// The row menu loads the first list before it opens the page.
ListPageScaffold {
    id: page
    objectName: "StockTransPage"

    Component {
        id: exportSheet
        OptionsSheet {
            titleKey: "other"
            tiles: [
                { labelKey: "export_excel", glyph: Icons.glyph("file_download"),
                  onPressed: () => StockTransactions.exportExcel() }
            ]
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXxs
        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, tools.implicitHeight)
            Column {
                id: heading
                width: parent.width - tools.width
                TranslatedText {
                    width: parent.width
                    key: "stock_transactions"
                    color: AppTheme.caption
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    objectName: "selectedStockName"
                    width: parent.width
                    text: Stocks.selectedStockName
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                }
            }
            Row {
                id: tools
                anchors.right: parent.right
                AppIconButton {
                    objectName: "filterButton"
                    glyph: Icons.glyph("filter_alt")
                    onClicked: StockTransactions.openFilter()
                }
                AppIconButton {
                    objectName: "exportButton"
                    glyph: Icons.glyph("file_download")
                    onClicked: Modals.openSheet(exportSheet)
                }
            }
        }
        Text {
            objectName: "tranCount"
            text: qsTr("piece").replace("@PIECE", StockTransactions.itemCount)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "tranRange"
            text: StockTransactions.rangeText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        DateRangeFilterSelector {
            objectName: "tranRangeSelector"
            width: parent.width
            selectedType: StockTransactions.dateFilter
            onChanged: type => StockTransactions.chooseRange(type)
            onRemoved: StockTransactions.chooseRange(0)
        }
    }
    PagedListView {
        objectName: "tranRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: StockTransactions.rows
        onRefresh: () => StockTransactions.reload()
        delegate: Item {
            id: line
            required property int index
            required property var row
            objectName: "tranRow_" + index
            width: ListView.view.width
            height: body.implicitHeight + AppTheme.spaceM
            Rectangle {
                width: AppTheme.stripeWidth
                height: parent.height - AppTheme.spaceS
                color: line.row.colour
            }
            Column {
                id: body
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                spacing: AppTheme.spaceXxs
                Item {
                    width: parent.width
                    height: Math.max(title.implicitHeight, doc.implicitHeight)
                    Text {
                        id: title
                        width: parent.width - doc.width
                        text: line.row.title
                        elide: Text.ElideRight
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                    }
                    Column {
                        id: doc
                        anchors.right: parent.right
                        Text { anchors.right: parent.right; text: line.row.docNo; visible: text.length > 0; color: AppTheme.secondaryText; font.pixelSize: AppTheme.fontCaption }
                        Text { anchors.right: parent.right; text: line.row.date; color: AppTheme.secondaryText; font.pixelSize: AppTheme.fontCaption }
                    }
                }
                Text { text: line.row.actName; visible: text.length > 0; color: AppTheme.secondaryText }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: line.row.baseQuantity.length > 0 ? line.row.quantity + "  →  " + line.row.baseQuantity
                                                           : line.row.quantity
                    color: AppTheme.ink
                }
                Item {
                    width: parent.width
                    height: Math.max(amount.height, chip.height)
                    AmountText {
                        id: amount
                        objectName: "tranAmount"
                        amount: line.row.amount
                        symbol: line.row.currencyCode || "TL"
                        pixelSize: AppTheme.fontBody
                    }
                    Rectangle {
                        id: chip
                        anchors.right: parent.right
                        radius: height / 2
                        color: line.row.colour
                        width: chipText.implicitWidth + AppTheme.spaceM
                        height: chipText.implicitHeight + AppTheme.spaceXxs
                        Text { id: chipText; anchors.centerIn: parent; text: line.row.warehouse; color: AppTheme.inkOnPrimary; font.pixelSize: AppTheme.fontCaption }
                    }
                }
            }
        }
    }
}
