import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The balances of the stock chosen in the stock list per warehouse and unit, and below them the
// remaining quantity per unit over all warehouses.
ListPageScaffold {
    id: page
    objectName: "StockBalanceListPage"
    title: "stock_balances"
    readonly property var table: StockBalances.table
    // The table's rows, per warehouse and unit.
    readonly property var balanceRows: page.table.rows || []

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.bottom: panel.visible ? panel.top : parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < originY - AppTheme.balancePullToReload) StockBalances.reload()
        Column {
            id: content
            x: AppTheme.spaceL
            width: scroller.width - 2 * x
            topPadding: AppTheme.spaceS
            spacing: AppTheme.spaceM
            Column {
                width: parent.width
                spacing: AppTheme.spaceXxs
                TranslatedText {
                    width: parent.width
                    key: "stock_balances"
                    color: AppTheme.caption
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    objectName: "selectedStockName"
                    width: parent.width
                    text: Stocks.selectedStockName
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
            }
            EmptyState {
                objectName: "balanceEmpty"
                width: parent.width
                visible: page.balanceRows.length === 0
            }
            BalanceTable {
                width: parent.width
                visible: page.balanceRows.length > 0
                source: StockBalances.table
            }
        }
    }
    Rectangle {
        id: panel
        objectName: "remainingPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: StockBalances.remaining.length > 0
        height: lines.implicitHeight + 2 * AppTheme.spaceM
        color: AppTheme.balanceHeader
        Column {
            id: lines
            x: AppTheme.spaceL
            y: AppTheme.spaceM
            width: parent.width - 2 * x
            spacing: AppTheme.spaceXs
            TranslatedText {
                width: parent.width
                key: "remaining_measurement_based_on_balance"
                font.weight: Font.Bold
            }
            Repeater {
                model: StockBalances.remaining
                Item {
                    required property var modelData
                    width: lines.width
                    height: unitName.implicitHeight
                    Text {
                        id: unitName
                        text: parent.modelData.unit
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontBody
                    }
                    Text {
                        objectName: "remainingTotal"
                        anchors.right: parent.right
                        text: parent.modelData.total
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontBody
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
