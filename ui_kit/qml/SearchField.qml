import QtQuick
import Brantel.Shell
import Brantel.Kit

// The search box above lists: live or on-submit search after 400 ms of quiet, an optional
// clear button inside, the search button and an optional add button at the right, which is handed the text.
Row {
    id: root
    property string hintKey: "search"
    property bool searchOnSubmit: false
    property bool hideSearchButton: false
    property var onClear: null
    property var onAdd: null
    property alias text: box.text
    signal search(string text)
    spacing: AppTheme.spaceS

    function scheduleSearch() { debounce.schedule(box.text) }
    function clearText() { box.text = "" }

    SearchDebounce {
        id: debounce
        onSearch: text => root.search(text)
    }

    Rectangle {
        width: root.width - (searchButton.visible ? searchButton.width + root.spacing : 0)
               - (addButton.visible ? addButton.width + root.spacing : 0)
        height: AppTheme.s(48)
        radius: AppTheme.radiusXl
        color: AppTheme.subtleFill
        // The box has no line of its own; a ring shows while it holds the keyboard.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: AppTheme.focusRingWidth
            border.color: AppTheme.focusRing
            visible: box.activeFocus
        }
        TextInput {
            id: box
            objectName: "searchInput"
            anchors.left: parent.left
            anchors.right: clear.visible ? clear.left : parent.right
            anchors.leftMargin: AppTheme.spaceM
            anchors.rightMargin: AppTheme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            activeFocusOnTab: true
            font.pixelSize: AppTheme.fontBody
            color: AppTheme.ink
            onTextEdited: if (!root.searchOnSubmit) root.scheduleSearch()
            onAccepted: if (root.searchOnSubmit) root.scheduleSearch()
            Text {
                anchors.fill: parent
                visible: box.text.length === 0
                text: qsTr(root.hintKey)
                color: AppTheme.hint
                font.pixelSize: AppTheme.fontCaption
                verticalAlignment: Text.AlignVCenter
            }
        }
        AppIconButton {
            id: clear
            objectName: "searchClear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.onClear !== null
            glyph: Icons.glyph("move_to_inbox")
            color: AppTheme.ink
            onClicked: root.onClear()
        }
    }
    PressScaleButton {
        id: searchButton
        objectName: "searchButton"
        visible: !root.hideSearchButton
        width: AppTheme.s(54)
        height: AppTheme.s(48)
        onPressed: function() { root.scheduleSearch() }
        Rectangle {
            width: AppTheme.s(54)
            height: AppTheme.s(48)
            radius: AppTheme.radiusM
            color: AppTheme.accent
            // The search picture is drawn as a glyph until the icon set joins the assets.
            Text {
                anchors.centerIn: parent
                text: "\u2315"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontXLarge
            }
        }
    }
    PressScaleButton {
        id: addButton
        objectName: "searchAdd"
        visible: root.onAdd !== null
        width: AppTheme.s(54)
        height: AppTheme.s(48)
        // The text as typed goes with it, also before its search has run.
        onPressed: function() { root.onAdd(box.text) }
        Rectangle {
            width: AppTheme.s(54)
            height: AppTheme.s(48)
            radius: AppTheme.radiusM
            color: AppTheme.accent
            Text {
                anchors.centerIn: parent
                text: "+"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontXLarge
                font.bold: true
            }
        }
    }
}
