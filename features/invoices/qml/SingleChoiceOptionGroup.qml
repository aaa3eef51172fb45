import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

// A few values of which at most one is chosen, for the list filter sheets: fewer than four in
// one scrollable row, four or more in two columns. The sheet keeps the choice: a tap on an
// option calls whenChanged(value), unticking its box calls whenChanged(null).
Item {
    id: group
    objectName: "singleChoiceOptionGroup"
    property var values: []
    // value => translation key
    property var label: value => String(value)
    // value => whether it is the chosen one
    property var isChecked: value => false
    // value or null
    property var whenChanged: value => {}
    readonly property bool grid: values.length >= 4
    width: parent ? parent.width : 0
    implicitHeight: grid ? gridLayout.implicitHeight : rowFlick.height

    component Option: Item {
        id: option
        required property var value
        readonly property bool checked: group.isChecked(value)
        objectName: "singleChoiceOption_" + group.label(value)
        implicitWidth: box.implicitWidth + AppTheme.spaceXs + caption.implicitWidth
        implicitHeight: Math.max(box.implicitHeight, caption.implicitHeight)
        TapArea {
            anchors.fill: parent
            onTapped: group.whenChanged(option.value)
        }
        CheckBox {
            id: box
            objectName: "singleChoiceBox"
            anchors.verticalCenter: parent.verticalCenter
            checked: option.checked
            onToggled: {
                const ticked = checked
                // The caller's choice decides what the box shows.
                checked = Qt.binding(() => option.checked)
                group.whenChanged(ticked ? option.value : null)
            }
        }
        TranslatedText {
            id: caption
            anchors.left: box.right
            anchors.leftMargin: AppTheme.spaceXs
            anchors.verticalCenter: parent.verticalCenter
            key: group.label(option.value)
            font.weight: Font.Medium
        }
    }

    Flickable {
        id: rowFlick
        visible: !group.grid
        width: group.width
        height: rowLayout.implicitHeight
        contentWidth: rowLayout.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: rowLayout
            Repeater {
                model: group.grid ? [] : group.values
                delegate: Option {
                    required property var modelData
                    value: modelData
                    // Spread over the row while they fit, side by side when they do not.
                    width: Math.max(implicitWidth, rowFlick.width / group.values.length)
                }
            }
        }
    }
    Grid {
        id: gridLayout
        visible: group.grid
        columns: 2
        width: group.width
        rowSpacing: AppTheme.spaceS
        Repeater {
            model: group.grid ? group.values : []
            delegate: Option {
                required property var modelData
                value: modelData
                width: gridLayout.width / 2
            }
        }
    }
}
