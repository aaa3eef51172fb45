import QtQuick
import Brantel.Shell
import Brantel.Kit

// Children left to right, wrapping, scaled 8 apart; each child at most maxChildWidth wide.
Flow {
    id: wrap
    property real maxChildWidth: Math.min(Window.window ? Window.window.width : width, AppTheme.pageColumnMaxWidth) - AppTheme.s(64)
    spacing: AppTheme.spaceS
    function limit() {
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.implicitWidth > maxChildWidth)
                child.width = maxChildWidth
        }
    }
    onChildrenChanged: limit()
    onMaxChildWidthChanged: limit()
}
