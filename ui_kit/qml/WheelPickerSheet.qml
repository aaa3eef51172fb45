import QtQuick
import Brantel.Shell
import Brantel.Kit

// The wheel pop-up of the list picker: add, title and `complete` above a wheel whose middle
// entry is chosen as it changes; a drag, a click on an entry, the mouse wheel and the arrows
// move it, Enter closes.
Item {
    id: sheet
    objectName: "wheelPicker"
    property var route
    property string title
    property var items: []
    property var itemTexts: []
    property var itemText: null
    property var onSelectIndex: null
    property var onAdd: null
    property int initialIndex: 0
    property int currentIndex: initialIndex
    readonly property real itemExtent: AppTheme.s(40)
    implicitHeight: bar.height + wheel.height + AppTheme.s(16)
    focus: true
    Component.onCompleted: forceActiveFocus()

    function report(index) {
        if (sheet.items.length > 0 && sheet.onSelectIndex)
            sheet.onSelectIndex(index)
    }
    // Closing on an untouched wheel that started with nothing chosen takes the entry shown in
    // its middle: the user closed on it as if chosen.
    function complete() {
        if (sheet.currentIndex < 0)
            report(wheel.currentIndex)
        sheet.route.close()
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            sheet.complete()
        }
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Up && currentIndex > 0) {
            currentIndex--
            wheel.currentIndex = currentIndex
        } else if (event.key === Qt.Key_Down && currentIndex < items.length - 1) {
            currentIndex++
            wheel.currentIndex = currentIndex
        } else if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down) {
            return
        }
        event.accepted = true
        // Up before the first entry has been chosen leaves nothing chosen, not index -1.
        if (currentIndex >= 0)
            report(currentIndex)
    }

    Item {
        id: bar
        width: sheet.width
        height: AppTheme.s(48)
        AppTextButton {
            objectName: "wheelAdd"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: sheet.onAdd !== null
            key: "add"
            onClicked: {
                const add = sheet.onAdd
                sheet.route.close()
                add()
            }
        }
        TranslatedText {
            objectName: "wheelTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width * 0.6)
            text: sheet.title
            font.weight: Font.DemiBold
        }
        AppTextButton {
            objectName: "wheelComplete"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            key: "complete"
            onClicked: sheet.complete()
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.border }
    }
    // A wheel with two ends: the first entry can come to the middle, nothing lies above it, and
    // a drag past an end stops there.
    ListView {
        id: wheel
        objectName: "wheel"
        anchors.top: bar.bottom
        width: sheet.width
        height: sheet.itemExtent * 5
        clip: true
        model: sheet.items.length > 0 ? sheet.itemTexts : [qsTr("no_data_found")]
        preferredHighlightBegin: (height - sheet.itemExtent) / 2
        preferredHighlightEnd: (height + sheet.itemExtent) / 2
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 100
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: Math.max(0, sheet.initialIndex)
        interactive: sheet.items.length > 0
        delegate: TranslatedText {
            id: entry
            required property int index
            required property var modelData
            objectName: "wheelEntry_" + index
            width: wheel.width
            height: sheet.itemExtent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr(String(modelData))
            font.weight: ListView.isCurrentItem ? Font.Bold : Font.Normal
            // A click on an entry turns the wheel to it.
            TapHandler {
                enabled: wheel.interactive
                onTapped: wheel.currentIndex = entry.index
            }
        }
        // The mouse wheel turns it one entry a notch, stopping at both ends like the arrows.
        WheelHandler {
            id: notches
            target: null
            enabled: wheel.interactive
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            property real pending: 0
            onWheel: event => {
                notches.pending += event.angleDelta.y
                while (Math.abs(notches.pending) >= 120) {
                    const step = notches.pending > 0 ? -1 : 1
                    notches.pending -= notches.pending > 0 ? 120 : -120
                    const next = wheel.currentIndex + step
                    if (next >= 0 && next < sheet.items.length)
                        wheel.currentIndex = next
                }
            }
        }
        // Set once the wheel stands at its first entry: placing it there chooses nothing.
        property bool ready: false
        Timer {
            interval: 0
            running: true
            onTriggered: wheel.ready = true
        }
        onCurrentIndexChanged: {
            if (!ready || currentIndex === sheet.currentIndex)
                return
            sheet.currentIndex = currentIndex
            sheet.report(currentIndex)
        }
    }
}
