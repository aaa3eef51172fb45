import QtQuick
import Brantel.Shell
import Brantel.Kit

// The loading overlay's layers: a faint barrier that takes every pointer event and every key,
// and a centred spinner. Made afresh each time the overlay comes up; the spinner's colour is
// read then.
Item {
    id: host
    objectName: "loadingOverlayHost"
    Component.onCompleted: LoadingOverlay.attachHost()
    Component.onDestruction: LoadingOverlay.detachHost()

    Loader {
        anchors.fill: parent
        active: LoadingOverlay.shown
        sourceComponent: Item {
            id: layers
            // Enter or Tab must not reach a form whose task is running.
            Keys.onPressed: event => event.accepted = true
            FocusTrap {
                scope: layers
                active: true
            }
            Rectangle {
                objectName: "loadingBarrier"
                anchors.fill: parent
                color: AppTheme.withAlpha(AppTheme.surface, 0.1)
                opacity: 0.5
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.AllButtons
                    onWheel: wheel => wheel.accepted = true
                }
            }
            Canvas {
                id: spinner
                objectName: "loadingSpinner"
                property color strokeColor: "transparent"
                width: host.width / 10
                height: width
                anchors.centerIn: parent
                Component.onCompleted: strokeColor = Theme.isDark ? AppTheme.inkOnPrimary : AppTheme.primary
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 4
                    ctx.strokeStyle = strokeColor
                    ctx.beginPath()
                    ctx.arc(width / 2, height / 2, width / 2 - 2, 0, Math.PI * 1.5)
                    ctx.stroke()
                }
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                }
            }
        }
    }
}
