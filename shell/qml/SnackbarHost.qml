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

    Rectangle {
        id: bar
        objectName: "snackbar"
        visible: Snackbars.visible
        x: (host.width - width) / 2
        y: Snackbars.visible ? AppTheme.fixed.spaceL : -height
        width: Math.min(host.width, AppTheme.pageColumnMaxWidth) - 2 * AppTheme.fixed.spaceL
        height: content.implicitHeight + 2 * AppTheme.fixed.spaceM
        radius: AppTheme.fixed.radiusM
        color: Snackbars.background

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
                text: glyphs[Snackbars.iconCodePoint] || "\u25CF"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fixed.fontIcon
            }
            Column {
                width: parent.width - 40
                Text {
                    objectName: "snackbarTitle"
                    width: parent.width
                    visible: text.length > 0
                    text: Snackbars.title
                    color: AppTheme.inkOnPrimary
                    font.bold: true
                    font.pixelSize: AppTheme.fixed.fontLead
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "snackbarMessage"
                    width: parent.width
                    text: Snackbars.message
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fixed.fontBody
                    wrapMode: Text.Wrap
                }
            }
        }

        TapHandler { onTapped: Snackbars.tap() }
        DragHandler {
            target: null
            yAxis.enabled: false
            onActiveChanged: if (!active && Math.abs(centroid.scenePressPosition.x
                                                    - centroid.scenePosition.x) > 40)
                                 Snackbars.dismiss()
        }
    }
}
