import QtQuick
import Brantel.Shell
import Brantel.Kit

// A grid of two columns over a count of cells: rows `rowExtent` high with `mainAxisSpacing`
// between them and a small gap between the columns; an empty grid shows "no_data_found" and
// can still be pulled to refresh when `onRefresh` is set. `shrinkWrap` sizes it to its cells.
GridView {
    id: grid
    objectName: "pagedGrid"
    property var onRefresh: null
    property real mainAxisSpacing: 10
    property real rowExtent: AppTheme.controlHeight
    property bool shrinkWrap: false
    readonly property real columnGap: 5
    // The width a cell's element takes, the gap between the columns left out.
    readonly property real cellContentWidth: cellWidth - columnGap
    cellWidth: width / 2
    cellHeight: rowExtent + mainAxisSpacing
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    implicitHeight: shrinkWrap ? contentHeight : 0
    interactive: !shrinkWrap || onRefresh !== null

    ScrollableEmptyStateHolder {
        anchors.fill: parent
        visible: grid.count === 0
        message: "no_data_found"
    }
    RefreshableListView {
        width: 0
        height: 0
        target: grid
        onRefresh: grid.onRefresh
    }
}
