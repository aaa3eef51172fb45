import QtQuick
import Brantel.Shell
import Brantel.Kit

// Pull-to-refresh round a scrolling list: a pull past the list's top, started anywhere in the
// list, runs `onRefresh` once when the finger lets go, without waiting for it (the loading
// overlay covers a refresh that lasts). A scrolling child put inside fills the frame and is
// the list pulled; a list that is not its child is named by `target`.
Item {
    id: frame
    objectName: "refreshableList"
    property Flickable target: null
    property var onRefresh: null
    // How far a pull reaches before it refreshes.
    readonly property real displacement: AppTheme.s(40)

    onChildrenChanged: {
        for (let i = 0; i < children.length && frame.target === null; ++i) {
            if (children[i] instanceof Flickable) {
                frame.target = children[i]
                children[i].anchors.fill = frame
            }
        }
    }
    Connections {
        target: frame.target
        function onDragEnded() {
            if (frame.onRefresh
                    && frame.target.contentY < frame.target.originY - frame.displacement)
                frame.onRefresh()
        }
    }
}
