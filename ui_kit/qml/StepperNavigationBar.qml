import QtQuick
import Brantel.Shell
import Brantel.Kit

// The step buttons and, under them, the cancel link that asks before it closes the page.
KeyboardAwareSwap {
    id: bar
    objectName: "stepperNavigationBar"
    property bool isFirstStep: true
    property bool isLastStep: false
    property bool nextDisabledOnFirstStep: false
    signal next()
    signal previous()
    implicitHeight: column.implicitHeight
    // Continue as its button takes it: not while disabled, through the same throttle.
    function pressNext() { nextButton.press() }

    Column {
        id: column
        width: bar.width
        spacing: AppTheme.spaceXs
        Row {
            id: buttons
            width: parent.width
            spacing: AppTheme.spaceM
            readonly property int shown: bar.isFirstStep ? 1 : 2
            readonly property real buttonWidth: (width - (shown - 1) * spacing) / shown
            StepButton {
                objectName: "previousStepButton"
                visible: !bar.isFirstStep
                width: buttons.buttonWidth
                action: 0
                isFirstStep: bar.isFirstStep
                onClicked: bar.previous()
            }
            StepButton {
                id: nextButton
                objectName: "nextStepButton"
                width: buttons.buttonWidth
                action: 1
                isLastStep: bar.isLastStep
                disabled: bar.nextDisabledOnFirstStep && bar.isFirstStep
                onClicked: bar.next()
            }
        }
        AppTextButton {
            objectName: "stepperCancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            key: "cancel"
            color: AppTheme.withAlpha(AppTheme.ink, 0.65)
            fontSize: AppTheme.fontCaption
            fontWeight: Font.Bold
            onClicked: Modals.areYouSure(function() { Navigator.pop() })
        }
    }
}
