import QtQuick
import QtQuick.Layouts
import Brantel.Shell
import Brantel.Kit

// The stepped body of the registration and password-reset pages: the step titles, one step
// shown at a time (all stay mounted), an optional element under a given step, and the bar with
// previous, continue or complete, and cancel. A back request on the first step asks before it
// returns to the onboarding pages.
Item {
    id: frame
    objectName: "accountSteps"
    // One FormHelper per step, in order; its name is the step's title key.
    property var forms: []
    // Steps whose own form must be valid before the form moves past them.
    property var checkedSteps: []
    // Runs when the last step is completed with every step valid.
    property var onComplete: null
    // function(index, proceed): the step's own check before moving forward; it calls
    // proceed() to move on.
    property var onLeaveForward: null
    property bool nextDisabled: false
    property Component footer: null
    property int footerStep: -1
    property int currentIndex: 0
    default property alias steps: stack.data

    function firstInvalidStep() {
        for (let i = 0; i < forms.length; ++i)
            if (!forms[i].isValid())
                return i
        return -1
    }
    function next() {
        forms[currentIndex].validate()
        if (currentIndex === forms.length - 1) {
            complete()
            return
        }
        if (checkedSteps.indexOf(currentIndex) >= 0 && firstInvalidStep() === currentIndex) {
            Messages.showInfoText(qsTr("required_fields_error"))
            return
        }
        const from = currentIndex
        const proceed = function() {
            if (frame.currentIndex !== from)
                return
            frame.forms[from].completed = true
            frame.currentIndex = from + 1
            frame.forms[from + 1].save()
        }
        if (onLeaveForward)
            onLeaveForward(from, proceed)
        else
            proceed()
    }
    function previous() {
        if (currentIndex === 0)
            return
        forms[currentIndex - 1].validate()
        currentIndex = currentIndex - 1
    }
    function complete() {
        for (let i = 0; i < forms.length; ++i)
            forms[i].save()
        const invalid = firstInvalidStep()
        if (invalid >= 0) {
            Messages.showInfoText(qsTr("required_fields_error"))
            currentIndex = invalid
            return
        }
        if (onComplete)
            onComplete()
    }
    function back() {
        if (currentIndex > 0) {
            currentIndex = currentIndex - 1
            return
        }
        Modals.areYouSure(() => Navigator.pushNamedAndRemoveAll("/onboarding"))
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spaceS
            AppIconButton {
                objectName: "stepsBackButton"
                glyph: 0xE5C4
                unthrottled: true
                onClicked: frame.back()
            }
            Repeater {
                model: frame.forms.length
                TranslatedText {
                    objectName: "stepTitle_" + index
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    key: frame.forms[index].name
                    font.weight: index === frame.currentIndex ? Font.Bold : Font.Normal
                    color: index === frame.currentIndex ? AppTheme.primary : AppTheme.inactive
                }
            }
        }

        StackLayout {
            id: stack
            objectName: "stepsBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: frame.currentIndex
        }

        Loader {
            objectName: "stepsFooter"
            Layout.fillWidth: true
            active: frame.footer !== null && frame.currentIndex === frame.footerStep
            visible: active
            sourceComponent: frame.footer
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spaceL
            spacing: AppTheme.spaceM
            AppTextButton {
                objectName: "stepsCancel"
                key: "cancel"
                onClicked: Modals.areYouSure(() => Navigator.pushNamedAndRemoveAll("/onboarding"))
            }
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "stepsPrevious"
                visible: frame.currentIndex > 0
                key: "back"
                throttle: "stepper"
                background: AppTheme.idleFill
                labelColor: AppTheme.ink
                onClicked: frame.previous()
            }
            AppButton {
                objectName: "stepsNext"
                key: frame.currentIndex === frame.forms.length - 1 ? "complete" : "continue"
                throttle: "stepper"
                disabled: frame.nextDisabled
                onClicked: if (!frame.nextDisabled) frame.next()
            }
        }
    }
}
