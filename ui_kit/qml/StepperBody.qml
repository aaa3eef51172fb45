import QtQuick
import Brantel.Shell
import Brantel.Kit

// The steps stacked so that only the current one shows while the others keep their state, and
// the current step's own button at the bottom when it has an action.
Item {
    id: body
    objectName: "stepperBody"
    property int currentIndex: 0
    // One Component a step.
    property var steps: []
    property bool hasAction: false
    property Component actionChild: null
    signal action()
    // The shown step's content.
    function currentContent() { return steps.itemAt(body.currentIndex) }

    Item {
        id: stack
        width: body.width
        height: body.height - (body.hasAction ? actionButton.height + AppTheme.s(8) : 0)
        Repeater {
            id: steps
            model: body.steps
            Loader {
                required property int index
                required property var modelData
                objectName: "stepContent_" + index
                width: stack.width
                height: stack.height
                visible: index === body.currentIndex
                sourceComponent: modelData
            }
        }
    }
    AppButton {
        id: actionButton
        objectName: "stepActionButton"
        visible: body.hasAction
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(AppTheme.s(140), implicitWidth)
        height: AppTheme.s(50)
        background: AppTheme.action
        radius: AppTheme.s(64)
        throttle: "stepper"
        onClicked: body.action()
        Loader {
            active: body.actionChild !== null
            sourceComponent: body.actionChild
        }
        Row {
            visible: body.actionChild === null
            spacing: AppTheme.spaceS
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("save")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontLarge
                color: AppTheme.inkOnPrimary
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "save"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontLead
            }
        }
    }
}
