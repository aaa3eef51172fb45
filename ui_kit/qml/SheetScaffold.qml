import QtQuick
import Brantel.Shell

// The root of a bottom sheet. It holds the sheet's route, sizes the sheet as a share of the
// window when `windowShare` is set (a sheet sized by its content sets implicitHeight itself),
// and leaves Escape to the modal host: the host closes a dismissible sheet, or runs
// `cancelAction` when the sheet names one (e.g. to keep an edited line's state in step).
// Enter with no field of the sheet focused runs `acceptAction` when the sheet names one.
Item {
    id: sheet
    property var route
    property real windowShare: 0
    property var cancelAction: null
    property var acceptAction: null
    // Milliseconds the sheet takes to slide out once closed; 0 takes it away at once.
    property int leaveDuration: 0
    // Before the sheet sits in a window, the design height stands in for the window's.
    readonly property real windowHeight: Window.window ? Window.window.height : AppTheme.designHeight
    implicitHeight: windowShare > 0 ? windowHeight * windowShare : 0
}
