import QtQuick
import Brantel.Shell
import Brantel.Kit

// A record list that asks for its next page when it is scrolled to its very end, and can be
// pulled to refresh; an empty list shows the empty state and can still be pulled.
ListView {
    id: list
    objectName: "pagedList"
    property string emptyMessage: "no_data_found"
    property var onRefresh: null
    property bool refreshing: false
    signal loadMore()
    clip: true
    boundsBehavior: Flickable.DragOverBounds

    onAtYEndChanged: if (atYEnd && count > 0 && contentHeight > height) loadMore()
    onDragEnded: if (onRefresh && contentY < originY - AppTheme.s(60)) onRefresh()

    ScrollableEmptyStateHolder {
        anchors.fill: parent
        visible: list.count === 0
        message: list.emptyMessage
    }
}
