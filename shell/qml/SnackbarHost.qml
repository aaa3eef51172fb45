import QtQuick
import Brantel.Shell

// Shows the snackbar queue's current bar at the top of the window.
Item {
    id: host
    objectName: "snackbarHost"

    Rectangle {
        objectName: "snackbarBarrier"
        anchors.fill: parent
        color: "#33000000"
        visible: Snackbars.visible && Snackbars.dimBackground
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: bar
        objectName: "snackbar"
        visible: Snackbars.visible
        x: 16
        y: Snackbars.visible ? 16 : -height
        width: host.width - 32
        height: content.implicitHeight + 24
        radius: 8
        color: Snackbars.background

        Behavior on y {
            NumberAnimation { duration: 1000; easing.type: Easing.Bezier
                easing.bezierCurve: [0.075, 0.82, 0.165, 1.0, 1, 1] }
        }

        Row {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12

            Text {
                objectName: "snackbarIcon"
                // Glyphs of the same meaning where the icon font is missing.
                readonly property var glyphs: ({ 0xE6CC: "\u26A0", 0xE15A: "\u2713",
                                                 0xE238: "\u2139", 0xE6E7: "\u2713",
                                                 0xE6EB: "\u2715" })
                text: glyphs[Snackbars.iconCodePoint] || "\u25CF"
                color: "#FFFFFF"
                font.pixelSize: 28
            }
            Column {
                width: parent.width - 40
                Text {
                    objectName: "snackbarTitle"
                    width: parent.width
                    visible: text.length > 0
                    text: Snackbars.title
                    color: "#FFFFFF"
                    font.bold: true
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "snackbarMessage"
                    width: parent.width
                    text: Snackbars.message
                    color: "#FFFFFF"
                    font.pixelSize: 14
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
