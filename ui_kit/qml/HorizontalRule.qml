import QtQuick
import Brantel.Shell

// A thin line; the full available width unless a width is given.
Rectangle {
    implicitWidth: parent ? parent.width : 0
    height: 1
    color: AppTheme.divider
}
