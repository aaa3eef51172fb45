import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The company's despatch notes: the default ones go into every new outgoing despatch. A row's
// sheet edits, deletes (asking first), makes default or not, and disables or enables the note;
// the disabled ones are listed only on request.
ListPageScaffold {
    id: page
    objectName: "DespatchNotePage"
    addLabel: "despatch_note_add"
    onAdd: () => DespatchNoteViewModel.openNewForm()

    // The settings entry opens the route directly, so the list is loaded here.
    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: DespatchNoteViewModel.refresh()
    Component.onDestruction: DespatchNoteViewModel.listPageEnded()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            objectName: "DespatchNoteSheet"
            required property var row
            header: Component {
                Column {
                    x: AppTheme.spaceL
                    width: sheet.width - 2 * x
                    spacing: AppTheme.spaceXs
                    Text {
                        width: parent.width
                        text: sheet.row.note
                        wrapMode: Text.WordWrap
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                    }
                    TranslatedText {
                        visible: sheet.row.isDefault
                        key: "default"
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
            }
            readonly property var run: ({
                edit: () => DespatchNoteViewModel.openFormFor(sheet.row.id),
                "delete": () => DespatchNoteViewModel.askToDelete(sheet.row.id),
                makeDefault: () => DespatchNoteViewModel.toggleDefault(sheet.row.index),
                toggle: () => DespatchNoteViewModel.toggleActivePassive(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Item {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        implicitHeight: Math.max(title.implicitHeight, showDisabled.implicitHeight)
        TranslatedText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            key: "despatch_notes"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppButton {
            id: showDisabled
            objectName: "despatchNoteShowDisabled"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            variant: AppButton.Outlined
            // Says what a tap does: show the disabled notes, or hide them again.
            key: DespatchNoteViewModel.despatchNoteShowDisabled ? "hide" : "show"
            onClicked: DespatchNoteViewModel.toggleShowDisabled()
        }
    }
    PagedListView {
        objectName: "despatchNoteRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: DespatchNoteViewModel.rows
        onRefresh: () => DespatchNoteViewModel.refresh()
        delegate: Rectangle {
            id: card
            required property var modelData
            required property int index
            objectName: "despatchNoteRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            height: texts.implicitHeight + 2 * AppTheme.spaceM
            radius: AppTheme.radiusM
            color: card.modelData.isDisabled ? AppTheme.idleFill : AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
            Column {
                id: texts
                x: AppTheme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * x
                spacing: AppTheme.spaceXs
                Text {
                    width: parent.width
                    text: card.modelData.note
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: card.modelData.isDisabled ? AppTheme.secondaryText : AppTheme.ink
                }
                TranslatedText {
                    objectName: "despatchNoteDefault_" + card.index
                    visible: card.modelData.isDefault
                    key: "default"
                    color: AppTheme.accent
                    font.pixelSize: AppTheme.fontCaption
                    font.weight: Font.DemiBold
                }
            }
            TapArea {
                anchors.fill: parent
                onTapped: Modals.openSheet(optionsSheet, { row: card.modelData })
            }
        }
    }
}
