import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The company's despatch notes to pick one into the description: a search narrows them; a
// tap closes the sheet and hands the note to onPicked.
SheetScaffold {
    id: sheet
    objectName: "QuickDespatchNoteSheet"
    implicitHeight: (Window.window ? Window.window.height : 800) * 0.8

    property var onPicked: null

    Component.onCompleted: QuickDespatchNoteViewModel.search("")

    Column {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "select_invoice_notes"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            id: search
            objectName: "despatchNoteSearch"
            width: parent.width
            hintKey: "search"
            text: QuickDespatchNoteViewModel.searchText
            onClear: function() {
                QuickDespatchNoteViewModel.clearSearch()
                search.clearText()
            }
            onAdd: function() { QuickDespatchNoteViewModel.openForm() }
            onSearch: text => {
                QuickDespatchNoteViewModel.searchText = text
                QuickDespatchNoteViewModel.search(text)
            }
        }
    }
    ListView {
        objectName: "despatchNoteRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceM
        anchors.bottom: parent.bottom
        width: sheet.width
        clip: true
        model: QuickDespatchNoteViewModel.despatchNoteCount
        delegate: RecordListCard {
            required property int index
            readonly property var entry: QuickDespatchNoteViewModel.noteAt(index)
            objectName: "despatchNoteRow_" + index
            width: ListView.view.width
            title: entry.note || ""
            noOptions: true
            onTap: function() {
                const picked = sheet.onPicked
                const at = index
                Modals.closeTop()
                if (picked)
                    picked(at)
            }
        }
    }
    EmptyState {
        anchors.centerIn: parent
        visible: QuickDespatchNoteViewModel.despatchNoteCount === 0
    }
}
