import QtQuick
import Brantel.Shell
import Brantel.Kit

// The search sheet of the list picker: title, search box and the filtered rows. A row's tap
// closes the sheet and then reports the index of the first item equal to the chosen one.
SheetScaffold {
    id: sheet
    objectName: "listSearchSheet"
    property string title
    property var items: []
    property var itemTexts: []
    property var itemText: null
    property var onSelectIndex: null
    property var onAdd: null
    property real sheetHeight: 0
    // The search it opens with (text typed on the field that opened it).
    property string searchText: ""
    // The entry the list opens scrolled to, when it opens without a search (-1: the top).
    property int initialIndex: -1
    windowShare: 0.8
    implicitHeight: sheetHeight > 0 ? sheetHeight : windowHeight * windowShare

    ListSearchModel {
        id: model
        labels: sheet.items.map(item => {
            const text = sheet.itemText ? sheet.itemText(item) : item
            return text === undefined || text === null ? "" : String(text)
        })
    }

    Column {
        id: header
        x: AppTheme.s(16)
        y: AppTheme.s(16)
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            objectName: "listSearchTitle"
            width: parent.width
            text: sheet.title
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            id: search
            width: parent.width
            hintKey: "search"
            onClear: function() {
                search.clearText()
                model.filter(search.text)
            }
            onAdd: sheet.onAdd ? function() {
                const add = sheet.onAdd
                sheet.route.close()
                add()
            } : null
            onSearch: text => model.filter(text)
            Component.onCompleted: {
                if (sheet.searchText.length === 0)
                    return
                search.text = sheet.searchText
                model.filter(sheet.searchText)
            }
        }
    }
    ListView {
        id: rows
        objectName: "listSearchRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceM
        anchors.bottom: parent.bottom
        width: sheet.width
        clip: true
        model: model.rows
        // A list opened on an entry shows it at the top, once, when its rows are made and it
        // has its size, unless the user has scrolled or searched already.
        property bool placed: sheet.initialIndex < 0
        onMovementStarted: placed = true
        function place() {
            if (!placed && search.text.length === 0)
                placing.restart()
        }
        Timer {
            id: placing
            interval: 0
            onTriggered: {
                if (rows.placed || search.text.length > 0 || rows.height <= 0
                        || rows.count <= sheet.initialIndex)
                    return
                rows.placed = true
                rows.positionViewAtIndex(sheet.initialIndex, ListView.Beginning)
            }
        }
        onHeightChanged: place()
        onCountChanged: place()
        onModelChanged: place()
        Component.onCompleted: place()
        delegate: RecordListCard {
            required property var modelData
            objectName: "listSearchRow_" + modelData.index
            width: ListView.view.width
            title: modelData.label
            noOptions: true
            onTap: function() {
                // The sheet goes with its route; keep what the report needs first.
                const select = sheet.onSelectIndex
                const index = Lists.firstIndexOf(sheet.items, sheet.items[modelData.index])
                sheet.route.close()
                if (select)
                    select(index)
            }
        }
    }
}
