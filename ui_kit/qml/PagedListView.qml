import QtQuick
import Brantel.Shell
import Brantel.Kit

// A record list that asks for its next page when it is scrolled to its very end, and can be
// pulled to refresh; an empty list shows the empty state and can still be pulled. A list whose
// rows are not yet answered says nothing of them, and one whose last read failed says that it
// could not be read rather than that there is nothing.
ListView {
    id: list
    objectName: "pagedList"
    property string emptyMessage: "no_data_found"
    property bool answered: true
    property bool readFailed: false
    property string readFailedMessage: "list_unread"
    property var onRefresh: null
    property bool refreshing: false
    signal loadMore()
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    // The page around that has a floating button over its lower end (its `floatingButtonRoom`):
    // the list ends with that much room, so its last row can be scrolled clear of the button.
    property var floatingButtonPage: null
    bottomMargin: floatingButtonPage ? floatingButtonPage.floatingButtonRoom : 0
    Component.onCompleted: {
        for (let p = list.parent; p; p = p.parent) {
            if (p.floatingButtonRoom !== undefined) {
                list.floatingButtonPage = p
                return
            }
        }
    }

    onAtYEndChanged: if (atYEnd && count > 0 && contentHeight > height) loadMore()

    RefreshableListView {
        width: 0
        height: 0
        target: list
        onRefresh: list.onRefresh
    }

    ScrollableEmptyStateHolder {
        anchors.fill: parent
        visible: list.count === 0 && (list.answered || list.readFailed)
        message: list.readFailed ? list.readFailedMessage : list.emptyMessage
    }
}
