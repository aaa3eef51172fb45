import QtQuick
import Brantel.Shell
import Brantel.Kit

// The empty state in a view that always scrolls, so an empty list can still be pulled.
Flickable {
    id: view
    objectName: "scrollableEmptyState"
    property alias message: empty.message
    contentWidth: width
    contentHeight: Math.max(height + 1, empty.y + empty.implicitHeight)
    boundsBehavior: Flickable.DragAndOvershootBounds
    EmptyState {
        id: empty
        y: AppTheme.s(20)
        width: view.width
    }
}
