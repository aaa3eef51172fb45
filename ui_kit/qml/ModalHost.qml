import QtQuick
import Brantel.Shell
import Brantel.Kit

// Draws the modal stack above the pages: each dialog fades in over a dim barrier, each sheet
// slides up from the bottom. A dialog file gets the route as its `route` property.
Item {
    id: host
    objectName: "modalHost"

    Repeater {
        model: Modals
        delegate: Item {
            id: layer
            required property var route
            readonly property bool isSheet: route.kind === ModalRoute.Sheet
            width: host.width
            height: host.height
            // A page opened after the route lies above it until that page goes.
            visible: !route.covered
            opacity: 0
            Component.onCompleted: {
                opacity = 1
                const component = route.component ? route.component
                                                  : Qt.createComponent(route.source)
                const properties = Object.assign({ route: route }, route.properties)
                const item = component.createObject(panel, properties)
                if (!item) {
                    console.error("modal content failed:", component.errorString())
                    return
                }
                item.width = Qt.binding(() => panel.width)
                panel.content = item
            }
            Behavior on opacity {
                NumberAnimation {
                    duration: layer.isSheet ? 400 : 250
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
                }
            }

            Rectangle {
                objectName: "modalBarrier"
                anchors.fill: parent
                color: layer.route.barrierColor
                MouseArea {
                    anchors.fill: parent
                    onClicked: Modals.barrierTapped(layer.route)
                }
            }
            Rectangle {
                id: panel
                objectName: layer.isSheet ? "sheetPanel" : "dialogPanel"
                property Item content: null
                width: layer.isSheet ? host.width : Math.min(host.width - AppTheme.s(48),
                                                              AppTheme.s(400))
                height: content ? Math.min(content.implicitHeight, host.height * 0.9) : 0
                x: (host.width - width) / 2
                y: layer.isSheet ? host.height - height + (1 - layer.opacity) * height
                                 : (host.height - height) / 2
                radius: layer.isSheet ? AppTheme.s(8) : 8
                color: AppTheme.surface
                clip: true
                // Swallows taps inside the panel so that they do not reach the barrier.
                MouseArea { anchors.fill: parent; z: -1 }
                Rectangle {
                    // Straight bottom corners of a sheet.
                    visible: layer.isSheet
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: parent.radius
                    color: parent.color
                    z: -1
                }
            }
        }
    }
}
