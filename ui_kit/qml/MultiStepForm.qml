import QtQuick
import Brantel.Shell
import Brantel.Kit

// A long form in steps: the step timeline, the steps (all mounted, the current one shown), an
// optional footer and the step bar. It guards its page's back step: a later step goes one step
// back, the first asks before it leaves.
Item {
    id: form
    objectName: "multiStepForm"
    default property alias steps: controller.steps
    property alias checkedSteps: controller.checkedSteps
    property alias onComplete: controller.onComplete
    property bool nextDisabledOnFirstStep: false
    // Gives the footer Component of a step index, or null.
    property var footerBuilder: null
    readonly property alias controller: controller
    readonly property Component currentFooter: footerBuilder ? footerBuilder(controller.currentIndex)
                                                             : null
    readonly property int currentIndex: controller.currentIndex
    readonly property var currentStep: controller.stepCount > 0 ? controller.steps[currentIndex]
                                                                : null

    function back() { controller.back() }
    // Enter in a field of a step continues as the continue button does.
    readonly property var mainAction: () => navigation.pressNext()

    MultiStepController { id: controller }
    // A step left from its button bar by a key (Enter on "continue") leaves the keyboard on a
    // button that stays: the shown step takes it at its first field, where typing reaches.
    Connections {
        target: controller
        function onCurrentIndexChanged() { stepEntered.restart() }
    }
    // Once the new step is shown.
    Timer {
        id: stepEntered
        interval: 0
        onTriggered: KitFocus.enterScope(form, body.currentContent())
    }

    Component.onCompleted: Modals.guardBack(form, function() { controller.back() })
    Component.onDestruction: Modals.clearBackGuard(form)

    StepperProgressHeader {
        id: header
        width: form.width
        currentIndex: controller.currentIndex
        titles: { controller.stepCount; return controller.stepTitles() }
        doneSteps: { controller.currentIndex; return controller.validSteps() }
    }
    StepperBody {
        id: body
        anchors.top: header.bottom
        anchors.bottom: bottom.top
        width: form.width
        currentIndex: controller.currentIndex
        steps: {
            const contents = []
            for (let i = 0; i < controller.stepCount; ++i)
                contents.push(controller.steps[i].content)
            return contents
        }
        hasAction: form.currentStep !== null && form.currentStep.hasAction
        actionChild: form.currentStep ? form.currentStep.actionChild : null
        onAction: if (form.currentStep) form.currentStep.onAction()
    }
    KeyboardAwareSwap {
        id: bottom
        anchors.bottom: parent.bottom
        width: form.width
        Column {
            width: bottom.width
            Loader {
                objectName: "stepFooter"
                width: parent.width
                // Not bound to sourceComponent: a Loader that goes inactive announces a changed
                // sourceComponent, which would loop.
                sourceComponent: form.currentFooter
                active: form.currentFooter !== null
                // An unloaded Loader keeps its last item's height; hidden, the column skips it.
                visible: active
            }
            StepperNavigationBar {
                id: navigation
                width: parent.width
                isFirstStep: controller.currentIndex === 0
                isLastStep: controller.currentIndex === controller.stepCount - 1
                nextDisabledOnFirstStep: form.nextDisabledOnFirstStep
                onNext: controller.next()
                onPrevious: controller.previous()
            }
        }
    }
}
