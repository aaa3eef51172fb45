import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The contact persons of the selected act; a row's sheet edits or deletes one. The list
// loads shortly after the page starts.
ListPageScaffold {
    id: page
    objectName: "ActContactListPage"
    addLabel: "act_contact_add"
    onAdd: () => ActContacts.openAddForm()

    onFirstLoad: ActContacts.reload()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                CompanyRowCard {
                    width: sheet.width
                    title: sheet.row.name
                    leftText: sheet.row.cellPhone
                    showOptions: false
                }
            }
            // What each entry of the row's menu does; the row says which are shown.
            readonly property var run: ({
                edit: () => ActContacts.openEditForm(sheet.row.id),
                "delete": () => ActContacts.confirmDelete(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Column {
        id: header
        width: parent.width
        topPadding: AppTheme.spaceS
        TranslatedText {
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            key: "act_contacts"
            elide: Text.ElideRight
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Text {
            objectName: "selectedActName"
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            text: ActContacts.selectedActName
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontBody
        }
    }
    PagedListView {
        objectName: "contactRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: ActContacts.rows
        onRefresh: () => ActContacts.reload()
        delegate: CompanyRowCard {
            required property int index
            required property var row
            objectName: "contactRow_" + index
            width: ListView.view.width
            title: row.name
            leftText: row.cellPhone
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
