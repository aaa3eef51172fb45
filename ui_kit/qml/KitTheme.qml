pragma Singleton
import QtQuick
import Brantel.Shell

// The kit's colours and text sizes; sizes are scaled by the screen's height factor.
QtObject {
    readonly property color ink: "#383644"
    readonly property color accent: "#37B08B"
    readonly property color badge: "#DF4D79"
    readonly property color yellow: "#FFC01E"
    readonly property color barBlue: "#3D24A1"
    readonly property color purple: "#492AC6"
    readonly property color searchFill: "#1A070414"
    readonly property color secondaryText: "#80070414"
    readonly property color hint: "#7F070414"
    readonly property color border: "#D7D7DA"
    readonly property color grey: "#8E8E93"
    readonly property color stepIdle: "#EEEDF3"
    readonly property color mutedTitle: "#9C99AC"
    readonly property color inactiveText: "#9C99AC"
    readonly property color red: "#FF0000"
    readonly property color white: "#FFFFFF"
    readonly property color progress: "#3D24A1"
    readonly property color dialogBackground: "#FFFFFF"

    function s(n) {
        const factor = ScreenScale.heightFactor
        return n * (factor > 0 ? factor : 1)
    }

    readonly property real titleSize: s(18)
    readonly property real labelSize: s(14)
}
