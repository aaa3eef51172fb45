import QtQuick
import Brantel.Shell
import Brantel.Kit

// The transactions of an account as a grid: the column titles on top, the rows in the order
// of their source (no sorting, selection or editing), and the sums at the bottom. An empty
// list shows the empty state instead.
Item {
    id: grid
    objectName: "transactionsDataGrid"
    property TransactionGridModel source
    // Inner spacing of a cell: scaled 4 for current accounts, 4 pixels for bank and cash.
    property real cellPadding: AppTheme.spaceXs
    readonly property bool isEmpty: !source || source.count < 1
    readonly property var titles: source ? source.columnTitles : []
    // A column is as wide as its title or its widest cell, so that no text is cut off; the
    // grid scrolls sideways when the columns need more than the page.
    readonly property var widths: {
        const rows = source ? source.count : 0
        return titles.map((title, column) => {
            let widest = Math.ceil(metrics.advanceWidth(qsTr(title))) + 2 * AppTheme.s(16)
            for (let row = 0; row < rows; ++row) {
                const value = source.data(source.index(row, column), Qt.DisplayRole)
                const text = qsTr(value === undefined || value === null ? "" : String(value))
                widest = Math.max(widest, Math.ceil(cellMetrics.advanceWidth(text))
                                  + 2 * grid.cellPadding + 2 * AppTheme.spaceS)
            }
            const sum = source ? source.sumTexts[column] || "" : ""
            return Math.max(widest, Math.ceil(cellMetrics.advanceWidth(sum))
                            + 2 * AppTheme.spaceS)
        })
    }
    readonly property real totalWidth: widths.reduce((sum, w) => sum + w, 0)

    FontMetrics {
        id: metrics
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.DemiBold
    }
    FontMetrics {
        id: cellMetrics
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.DemiBold
    }

    ScrollableEmptyState {
        anchors.fill: parent
        anchors.topMargin: AppTheme.spaceL
        anchors.bottomMargin: AppTheme.spaceL
        visible: grid.isEmpty
        message: "no_data_found"
    }

    Flickable {
        id: horizontal
        visible: !grid.isEmpty
        anchors.fill: parent
        anchors.topMargin: AppTheme.spaceL
        anchors.bottomMargin: AppTheme.spaceL
        contentWidth: Math.max(width, grid.totalWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            width: horizontal.contentWidth
            height: horizontal.height
            Row {
                id: header
                objectName: "gridHeader"
                Repeater {
                    model: grid.titles
                    Rectangle {
                        id: headerCell
                        required property int index
                        required property var modelData
                        objectName: "gridHeader_" + index
                        width: grid.widths[index]
                        height: headerText.implicitHeight + 2 * AppTheme.s(16)
                        color: AppTheme.divider
                        TranslatedText {
                            id: headerText
                            anchors.centerIn: parent
                            key: headerCell.modelData
                            font.weight: Font.DemiBold
                        }
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.border }
                    }
                }
            }
            TableView {
                id: table
                objectName: "gridTable"
                width: grid.totalWidth
                height: parent.height - header.height - sums.height
                model: grid.source
                clip: true
                interactive: true
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                columnWidthProvider: column => grid.widths[column] || 0
                keyNavigationEnabled: true
                delegate: Item {
                    id: cell
                    required property string display
                    required property int row
                    required property int column
                    objectName: "gridCell_" + row + "_" + column
                    readonly property string shownText: cellText.text
                    implicitHeight: cellText.implicitHeight + 2 * grid.cellPadding
                    TranslatedText {
                        id: cellText
                        anchors.fill: parent
                        anchors.margins: grid.cellPadding
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        key: cell.display
                        elide: Text.ElideNone
                        clip: true
                        color: AppTheme.muted
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: Font.DemiBold
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.border }
                }
            }
            Row {
                id: sums
                objectName: "gridSumRow"
                Repeater {
                    model: grid.titles
                    Rectangle {
                        id: sumCell
                        required property int index
                        objectName: "gridSum_" + index
                        readonly property string shownText: sumText.text
                        width: grid.widths[index]
                        height: AppTheme.s(40)
                        color: AppTheme.divider
                        TranslatedText {
                            id: sumText
                            anchors.centerIn: parent
                            text: grid.source ? grid.source.sumTexts[sumCell.index] || "" : ""
                            color: AppTheme.ink
                            font.pixelSize: AppTheme.fontCaption
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}
