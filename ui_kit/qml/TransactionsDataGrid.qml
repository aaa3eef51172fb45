import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

// The transactions of an account as a grid: the column titles on top, the rows in the order
// of their source (no sorting, selection or editing), and the sums at the bottom. An empty
// list shows the empty state instead. Columns wider than the page scroll sideways: with the
// scroll bar under the grid, a sideways wheel or Shift with the wheel, and, once Tab or a
// click has given the grid the keyboard, the Left and Right arrows (Up and Down move a row).
FocusScope {
    id: grid
    objectName: "transactionsDataGrid"
    property TransactionGridModel source
    // Inner spacing of a cell: scaled 4 for current accounts, 4 pixels for bank and cash.
    property real cellPadding: AppTheme.spaceXs
    readonly property bool isEmpty: !source || source.count < 1
    readonly property var titles: source ? source.columnTitles : []
    // The bottom row's texts, read again (and the columns fitted again) whenever the rows or
    // the columns change.
    readonly property var sumTexts: source ? source.sumTexts : []
    // A column is as wide as its title, its sum and the widest of its rows built so far: the
    // rows in view fit it, and a wider row widens it as it scrolls into view (a column never
    // narrows under a scroll), so that no text is cut off while the rows out of view are
    // neither built nor read. A new list or new columns start again from the titles.
    property var widths: []
    function cellWidth(text) {
        return Math.ceil(cellMetrics.advanceWidth(text)) + 2 * grid.cellPadding
               + 2 * AppTheme.spaceS
    }
    // The rows a first screen can show, read up front so that the first frame already fits
    // them; the window's height bounds them, as the grid may not be laid out yet.
    function firstScreenRows() {
        const tall = grid.Window.window ? grid.Window.window.height : AppTheme.designHeight
        const rowHeight = Math.max(1, cellMetrics.height + 2 * grid.cellPadding)
        return Math.min(source ? source.count : 0, Math.ceil(tall / rowHeight))
    }
    function fittedToTitles() {
        const rows = firstScreenRows()
        return titles.map((title, column) => {
            const sum = sumTexts[column] || ""
            let widest = Math.max(Math.ceil(metrics.advanceWidth(qsTr(title)))
                                  + 2 * AppTheme.s(16),
                                  Math.ceil(cellMetrics.advanceWidth(sum)) + 2 * AppTheme.spaceS)
            for (let row = 0; row < rows; ++row) {
                const value = source.data(source.index(row, column), Qt.DisplayRole)
                widest = Math.max(widest, cellWidth(qsTr(value ? String(value) : "")))
            }
            return widest
        })
    }
    function refit() {
        widths = fittedToTitles()
        relayout.start()
    }
    // A built cell's text, with its spacing, widens its column when it needs more room.
    function fitCell(column, text) {
        const needed = cellWidth(text)
        if (column < 0 || column >= widths.length || needed <= widths[column])
            return
        const wider = widths.slice()
        wider[column] = needed
        widths = wider
        relayout.start()
    }
    // The table reads the widths again once it has placed the rows it is building now.
    Timer {
        id: relayout
        interval: 0
        onTriggered: table.forceLayout()
    }
    onTitlesChanged: refit()
    onSumTextsChanged: refit()
    readonly property real totalWidth: widths.reduce((sum, w) => sum + w, 0)
    readonly property bool overflows: !isEmpty && totalWidth > horizontal.width
    // How far an arrow key or a wheel notch moves the columns.
    readonly property real scrollStep: AppTheme.s(48)
    activeFocusOnTab: !isEmpty

    function scrollSideways(by) {
        const most = Math.max(0, horizontal.contentWidth - horizontal.width)
        horizontal.contentX = Math.min(most, Math.max(0, horizontal.contentX + by))
    }
    function scrollRows(rows) {
        const row = Math.max(1, table.rowHeight(Math.max(0, table.topRow)))
        const most = Math.max(0, table.contentHeight - table.height)
        table.contentY = Math.min(most, Math.max(0, table.contentY + rows * row))
    }
    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Left: grid.scrollSideways(-grid.scrollStep); break
        case Qt.Key_Right: grid.scrollSideways(grid.scrollStep); break
        case Qt.Key_Up: grid.scrollRows(-1); break
        case Qt.Key_Down: grid.scrollRows(1); break
        default: return
        }
        event.accepted = true
    }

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
        objectName: "gridColumns"
        visible: !grid.isEmpty
        anchors.top: parent.top
        anchors.bottom: sideways.visible ? sideways.top : parent.bottom
        width: parent.width
        anchors.topMargin: AppTheme.spaceL
        anchors.bottomMargin: sideways.visible ? 0 : AppTheme.spaceL
        contentWidth: Math.max(width, grid.totalWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: sideways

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
                // The grid moves itself on the arrows; a click on a cell only gives it the keys.
                keyNavigationEnabled: false
                pointerNavigationEnabled: false
                delegate: Item {
                    id: cell
                    required property string display
                    required property int row
                    required property int column
                    objectName: "gridCell_" + row + "_" + column
                    readonly property string shownText: cellText.text
                    implicitHeight: cellText.implicitHeight + 2 * grid.cellPadding
                    function fit() { grid.fitCell(column, shownText) }
                    onShownTextChanged: fit()
                    onColumnChanged: fit()
                    Component.onCompleted: fit()
                    TableView.onReused: fit()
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
                            text: grid.sumTexts[sumCell.index] || ""
                            color: AppTheme.ink
                            font.pixelSize: AppTheme.fontCaption
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
    // Under the sums, for a mouse without a sideways wheel.
    ScrollBar {
        id: sideways
        objectName: "gridScrollBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceL
        orientation: Qt.Horizontal
        visible: grid.overflows
        policy: grid.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    // A click on the grid gives it the keyboard.
    TapHandler {
        onTapped: grid.forceActiveFocus(Qt.MouseFocusReason)
    }
    // Shift with the wheel moves the columns instead of the rows.
    MouseArea {
        objectName: "gridPointer"
        anchors.fill: horizontal
        visible: !grid.isEmpty
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const delta = wheel.angleDelta.y !== 0 ? wheel.angleDelta.y : wheel.angleDelta.x
            if (!(wheel.modifiers & Qt.ShiftModifier) || delta === 0 || !grid.overflows) {
                wheel.accepted = false
                return
            }
            grid.scrollSideways(-delta / 120 * grid.scrollStep)
        }
    }
    FocusRing {
        anchors.fill: horizontal
        visible: grid.activeFocus && KitFocus.showsRing
    }
}
