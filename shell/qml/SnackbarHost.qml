import QtQuick
import Brantel.Shell

// Shows the snackbar queue's current bar at the top of the window.
Item {
    id: host
    objectName: "snackbarHost"

    Rectangle {
        objectName: "snackbarBarrier"
        anchors.fill: parent
        color: AppTheme.scrim
        visible: Snackbars.visible && Snackbars.dimBackground
        MouseArea { anchors.fill: parent }
    }

    // What the bar shows, kept while it slides out after the queue has closed it.
    property string shownTitle
    property string shownMessage
    property color shownBackground
    property int shownIcon
    function takeCurrent() {
        if (!Snackbars.visible)
            return
        shownTitle = Snackbars.title
        shownMessage = Snackbars.message
        shownBackground = Snackbars.background
        shownIcon = Snackbars.iconCodePoint
    }
    Component.onCompleted: takeCurrent()
    Connections {
        target: Snackbars
        function onCurrentChanged() { host.takeCurrent() }
    }

    Rectangle {
        id: bar
        objectName: "snackbar"
        // Shown until it has slid out above the window's top, as it slid in.
        visible: Snackbars.visible || y > -height
        x: (host.width - width) / 2
        y: Snackbars.visible ? AppTheme.fixed.spaceL : -height
        width: Math.min(host.width, AppTheme.pageColumnMaxWidth) - 2 * AppTheme.fixed.spaceL
        height: content.implicitHeight + 2 * AppTheme.fixed.spaceM
        radius: AppTheme.fixed.radiusM
        color: host.shownBackground

        Behavior on y {
            NumberAnimation { duration: 1000; easing.type: Easing.Bezier
                easing.bezierCurve: [0.075, 0.82, 0.165, 1.0, 1, 1] }
        }

        Row {
            id: content
            x: AppTheme.fixed.spaceM
            y: AppTheme.fixed.spaceM
            width: parent.width - 2 * AppTheme.fixed.spaceM
            spacing: AppTheme.fixed.spaceM

            Text {
                objectName: "snackbarIcon"
                // Glyphs of the same meaning where the icon font is missing.
                readonly property var glyphs: ({ 0xE6CC: "\u26A0", 0xE15A: "\u2713",
                                                 0xE238: "\u2139", 0xE6E7: "\u2713",
                                                 0xE6EB: "\u2715" })
                text: glyphs[host.shownIcon] || "\u25CF"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fixed.fontIcon
                // The icon pulses as the bar comes up, for as long as a bar lasts by default,
                // then holds still.
                SequentialAnimation on opacity {
                    running: Snackbars.visible
                    loops: 3
                    NumberAnimation { from: 1.0; to: 0.3; duration: 500; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 0.3; to: 1.0; duration: 500; easing.type: Easing.InOutQuad }
                }
            }
            Column {
                width: parent.width - 40
                Text {
                    objectName: "snackbarTitle"
                    width: parent.width
                    visible: text.length > 0
                    text: host.shownTitle
                    color: AppTheme.inkOnPrimary
                    font.bold: true
                    font.pixelSize: AppTheme.fixed.fontLead
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "snackbarMessage"
                    width: parent.width
                    text: host.shownMessage
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fixed.fontBody
                    wrapMode: Text.Wrap
                }
            }
        }

        // A bar on its way out takes no taps: they go to the page below it.
        TapHandler { enabled: Snackbars.visible; onTapped: Snackbars.tap() }
        DragHandler {
            enabled: Snackbars.visible
            target: null
            yAxis.enabled: false
            onActiveChanged: if (!active && Math.abs(centroid.scenePressPosition.x
                                                    - centroid.scenePosition.x) > 40)
                                 Snackbars.dismiss()
        }
    }
}
