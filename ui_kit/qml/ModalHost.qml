import QtQuick
import Brantel.Shell
import Brantel.Kit

// Draws the modal stack above the pages: each dialog fades in over a dim barrier, each sheet
// slides up from the bottom. A dialog file gets the route as its `route` property. The top
// modal keeps the keyboard; Escape is its cancel, or the app's back step when none is open.
// Content that names a `leaveDuration` (the option sheet) slides out again when it closes; the
// layer then takes no input, and the layers under it are the ones that count.
Item {
    id: host
    objectName: "modalHost"

    // Escape while a task runs under the loading overlay would close what the task ends with.
    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        enabled: LoadingOverlay.depth === 0
        onActivated: host.cancelTopOrGoBack()
    }

    // The top layer's content may name its own cancel (`cancelAction`); else Escape closes it,
    // unless it must be answered. Without a modal it is the back step of the page.
    function cancelTopOrGoBack() {
        for (let i = layers.count - 1; i >= 0; --i) {
            const layer = layers.itemAt(i)
            if (layer && !layer.leaving) { // qmllint disable type
                layer.cancel() // qmllint disable type
                return
            }
        }
        Modals.backStep()
    }

    Repeater {
        id: layers
        model: Modals
        delegate: Item {
            id: layer
            required property var route
            required property int index
            readonly property bool isSheet: route.kind === ModalRoute.Sheet
            // Closed, still sliding out: seen, but not there for taps, keys or a search.
            readonly property bool leaving: route.leaving
            width: host.width
            height: host.height
            // A page opened after the route lies above it until that page goes.
            visible: !route.covered
            enabled: !leaving
            opacity: 0
            onLeavingChanged: if (leaving) opacity = 0
            // Enter on the top layer itself (no control of it focused) is its `acceptAction`.
            function accept(event) {
                const content = panel.content
                const action = content ? content.acceptAction : null // qmllint disable type
                event.accepted = typeof action === "function"
                if (event.accepted)
                    action()
            }
            function cancel() {
                const content = panel.content
                const action = content ? content.cancelAction : null // qmllint disable type
                if (typeof action === "function")
                    action()
                else if (layer.route.closesOnBack)
                    Modals.close(layer.route)
            }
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
                const leaveDuration = item.leaveDuration // qmllint disable type
                route.leaveDuration = leaveDuration > 0 ? leaveDuration : 0
                panel.content = item
                // A sheet or dialog of one field opens with the keyboard in it.
                trap.focusLoneField()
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
                Keys.onReturnPressed: event => layer.accept(event)
                Keys.onEnterPressed: event => layer.accept(event)
                width: layer.isSheet ? Math.min(host.width, AppTheme.pageColumnMaxWidth)
                                     : Math.min(host.width - AppTheme.s(48), AppTheme.s(400))
                height: content ? Math.min(content.implicitHeight, host.height * 0.9) : 0
                x: (host.width - width) / 2
                y: layer.isSheet ? host.height - height + (1 - layer.opacity) * height
                                 : (host.height - height) / 2
                // A dialog whose content names a `panelRadius` is rounded by it.
                readonly property var contentRadius: content ? content.panelRadius : 0 // qmllint disable type
                radius: layer.isSheet ? AppTheme.s(8) : contentRadius > 0 ? contentRadius : 8
                color: AppTheme.surface
                clip: true
                // Swallows taps inside the panel so that they do not reach the barrier; one that
                // nothing in the panel takes frees the field, with the keyboard kept in the panel.
                MouseArea { anchors.fill: parent; z: -1; onClicked: panel.forceActiveFocus() }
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
            // The page below neither types nor tabs while a modal is above it; a page opened
            // above the modal has the keyboard to itself.
            FocusTrap {
                id: trap
                scope: panel
                active: !layer.leaving && layer.route === Modals.top && !layer.route.covered
            }
        }
    }
}
