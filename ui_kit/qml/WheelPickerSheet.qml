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
    // Closing chooses nothing more: what the middle showed was reported as it came there, and a
    // wheel that started with nothing chosen and was not moved chooses nothing.
    function complete() {
        sheet.route.close()
    }
    // Turns the wheel to the entry; from nothing chosen, the first entry comes to the middle
    // without the wheel itself moving.
    function turnTo(index) {
        if (index < 0 || index >= sheet.items.length)
            return
        if (index === wheel.currentIndex && sheet.currentIndex !== index) {
            sheet.currentIndex = index
            sheet.report(index)
            return
        }
        wheel.currentIndex = index
    }

    // The keys pressed while the wheel had the keyboard: the release of a key pressed before it
    // opened (the letter that opened it) is not the wheel's.
    property var pressedKeys: ({})
    Keys.onPressed: event => {
        sheet.pressedKeys[event.key] = true
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            sheet.complete()
        }
    }
    // Every key release reports the current entry, after a move for the arrows.
    Keys.onReleased: event => {
        if (!sheet.pressedKeys[event.key])
            return
        if (!event.isAutoRepeat)
            delete sheet.pressedKeys[event.key]
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            event.accepted = true
            if (event.key === Qt.Key_Up && currentIndex > 0)
                currentIndex--
            else if (event.key === Qt.Key_Down && currentIndex < items.length - 1)
                currentIndex++
            wheel.currentIndex = Math.max(0, currentIndex)
        }
        // Nothing chosen yet (up before the first entry) reports no index -1.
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
        // With nothing chosen the first entry stands one below the middle, which is empty.
        preferredHighlightBegin: (height - sheet.itemExtent) / 2 + (unset ? sheet.itemExtent : 0)
        preferredHighlightEnd: preferredHighlightBegin + sheet.itemExtent
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 100
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: Math.max(0, sheet.initialIndex)
        interactive: sheet.items.length > 0
        readonly property bool unset: sheet.currentIndex < 0 && sheet.items.length > 0
        // A drag from nothing chosen that ends on the first entry chooses it.
        onMovementEnded: {
            if (wheel.unset)
                sheet.turnTo(wheel.currentIndex)
        }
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
            font.weight: entry.ListView.isCurrentItem && !wheel.unset ? Font.Bold : Font.Normal
            // A click on an entry turns the wheel to it.
            TapHandler {
                enabled: wheel.interactive
                onTapped: sheet.turnTo(entry.index)
            }
        }
        // The mouse wheel turns it one entry a notch, stopping at both ends like the arrows; as
        // the up arrow, a notch up from nothing chosen chooses nothing.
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
                    sheet.turnTo(sheet.currentIndex + step)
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
