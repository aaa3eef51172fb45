import QtQuick
import Brantel.Shell

// An empty box of a fraction of the window's width and height.
Item {
    property real fraction: 0.01
    width: Math.min(Window.window ? Window.window.width : 0, AppTheme.pageColumnMaxWidth) * fraction
    height: (Window.window ? Window.window.height : 0) * fraction
}
