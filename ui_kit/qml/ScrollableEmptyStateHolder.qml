import QtQuick
import Brantel.Shell
import Brantel.Kit

// The empty state inside a list, scaled 20 below its top.
Item {
    property alias message: empty.message
    EmptyState {
        id: empty
        y: AppTheme.s(20)
        width: parent.width
    }
}
