import QtQuick
import Brantel.Kit

// The search box above lists: live or on-submit search after 400 ms of quiet, an optional
// clear button inside, the search button and an optional add button at the right.
Row {
    id: root
    property string hintKey: "search"
    property bool searchOnSubmit: false
    property bool hideSearchButton: false
    property var onClear: null
    property var onAdd: null
    property alias text: box.text
    signal search(string text)
    spacing: KitTheme.s(8)

    function scheduleSearch() { debounce.schedule(box.text) }
    function clearText() { box.text = "" }

    SearchDebounce {
        id: debounce
        onSearch: text => root.search(text)
    }

    Rectangle {
        width: root.width - (searchButton.visible ? searchButton.width + root.spacing : 0)
               - (addButton.visible ? addButton.width + root.spacing : 0)
        height: KitTheme.s(48)
        radius: KitTheme.s(16)
        color: KitTheme.searchFill
        TextInput {
            id: box
            objectName: "searchInput"
            anchors.left: parent.left
            anchors.right: clear.visible ? clear.left : parent.right
            anchors.leftMargin: KitTheme.s(12)
            anchors.rightMargin: KitTheme.s(8)
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            font.pixelSize: KitTheme.labelSize
            color: KitTheme.ink
            onTextEdited: if (!root.searchOnSubmit) root.scheduleSearch()
            onAccepted: if (root.searchOnSubmit) root.scheduleSearch()
            Text {
                anchors.fill: parent
                visible: box.text.length === 0
                text: qsTr(root.hintKey)
                color: KitTheme.hint
                font.pixelSize: KitTheme.s(12)
                verticalAlignment: Text.AlignVCenter
            }
        }
        AppIconButton {
            id: clear
            objectName: "searchClear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.onClear !== null
            glyph: 0xE168
            color: KitTheme.ink
            onClicked: root.onClear()
        }
    }
    PressScaleButton {
        id: searchButton
        objectName: "searchButton"
        visible: !root.hideSearchButton
        width: KitTheme.s(54)
        height: KitTheme.s(48)
        onPressed: function() { root.scheduleSearch() }
        Rectangle {
            width: KitTheme.s(54)
            height: KitTheme.s(48)
            radius: KitTheme.s(8)
            color: KitTheme.accent
            // The search picture is drawn as a glyph until the icon set joins the assets.
            Text {
                anchors.centerIn: parent
                text: "\u2315"
                color: KitTheme.white
                font.pixelSize: KitTheme.s(24)
            }
        }
    }
    PressScaleButton {
        id: addButton
        objectName: "searchAdd"
        visible: root.onAdd !== null
        width: KitTheme.s(54)
        height: KitTheme.s(48)
        onPressed: function() { root.onAdd() }
        Rectangle {
            width: KitTheme.s(54)
            height: KitTheme.s(48)
            radius: KitTheme.s(8)
            color: KitTheme.accent
            Text {
                anchors.centerIn: parent
                text: "+"
                color: KitTheme.white
                font.pixelSize: KitTheme.s(24)
                font.bold: true
            }
        }
    }
}
