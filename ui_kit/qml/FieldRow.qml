import QtQuick
import Brantel.Shell

// Fields side by side, sharing the row's width equally; a hidden field gives its share to the
// others. The row sets its children's widths, so they name none of their own.
Row {
    id: row
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceS

    function share() {
        const shown = []
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible)
                shown.push(children[i])
        }
        if (shown.length === 0)
            return
        const each = (width - spacing * (shown.length - 1)) / shown.length
        for (const child of shown) {
            if (child.width !== each)
                child.width = each
        }
    }
    onWidthChanged: share()
    onSpacingChanged: share()
    onChildrenChanged: share()
    // A child shown or hidden lays the row out again.
    onPositioningComplete: share()
}
