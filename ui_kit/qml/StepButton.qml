import QtQuick
import Brantel.Shell
import Brantel.Kit

// The previous or next button of a step bar, through the shared 300 ms throttle.
AppButton {
    id: stepButton
    // A StepAction value: previous 0, next 1.
    property int action: 1
    property bool isFirstStep: false
    property bool isLastStep: false
    readonly property bool isNext: action === 1
    key: isNext ? (isLastStep ? "complete" : "continue") : (isFirstStep ? "cancel" : "previous")
    background: isNext ? AppTheme.accent : AppTheme.idleFill
    labelColor: isNext ? AppTheme.inkOnPrimary : AppTheme.ink
    radius: AppTheme.s(56)
    fontWeight: Font.Bold
    implicitHeight: Math.max(62, AppTheme.s(52))
}
