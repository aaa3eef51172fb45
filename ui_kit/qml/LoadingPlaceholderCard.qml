import QtQuick
import Brantel.Shell
import Brantel.Kit

// An empty card that shimmers, light sweeping left to right without end, where rows are due.
Item {
    id: placeholder
    objectName: "loadingPlaceholderCard"
    implicitHeight: face.height + AppTheme.s(12)

    Rectangle {
        id: face
        width: placeholder.width
        height: AppTheme.s(56) + 2 * AppTheme.s(8)
        radius: AppTheme.s(8)
        color: AppTheme.withAlpha(AppTheme.ink, 0.5)
        border.width: 1
        border.color: AppTheme.border
        clip: true
        Rectangle {
            id: shine
            objectName: "placeholderShine"
            width: face.width
            height: face.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.subtleFill }
                GradientStop { position: 1; color: AppTheme.surface }
            }
            opacity: 0.6
            NumberAnimation on x {
                from: -face.width
                to: face.width
                duration: 800
                loops: Animation.Infinite
                running: placeholder.visible
            }
        }
    }
}
