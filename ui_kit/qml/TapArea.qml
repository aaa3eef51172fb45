import QtQuick
import Brantel.Shell
import Brantel.Kit

// A tap target with a rounded highlight while pressed. It is also a stop of the Tab chain:
// Enter, Return or Space on it is a tap, and a ring shows while it holds the focus.
Item {
    id: area
    property real radius: 0
    property color highlightColor: AppTheme.pressHighlight
    property bool enabled: true
    readonly property alias pressed: mouse.pressed
    // A held press is a long press instead of a tap.
    property bool holdable: false
    // The hand shows over every tap area, one that takes no taps too; only an element that is
    // no press target at all (a plain amount) gives it up, so that what lies around it shows.
    property bool showsHand: true
    property bool held: false
    // True while the area holds the keyboard where a key put it, and its ring shows.
    readonly property bool visualFocus: area.activeFocus && KitFocus.showsRing
    signal tapped()
    signal longPressed()
    activeFocusOnTab: area.enabled
    // Brought into view when it takes the keyboard, as a field is.
    onActiveFocusChanged: if (activeFocus) KitFocus.reveal(area, AppTheme.spaceS)
    // A tap notes the target, so that what it opens gives the keyboard back to it.
    function tap() {
        KitFocus.noteTap(area)
        area.tapped()
    }

    Rectangle {
        anchors.fill: parent
        radius: area.radius
        color: area.highlightColor
        visible: mouse.pressed
    }
    FocusRing {
        anchors.fill: parent
        radius: area.radius
        visible: area.visualFocus
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: area.enabled
        cursorShape: area.showsHand ? Qt.PointingHandCursor : undefined
        onPressed: area.held = false
        onPressAndHold: {
            if (!area.holdable)
                return
            area.held = true
            area.longPressed()
        }
        onClicked: if (!area.held) area.tap()
    }
    // A held key taps once.
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (area.enabled && !event.isAutoRepeat)
            area.tap()
    }
}
