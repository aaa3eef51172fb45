import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The document-number templates of the selected company; a row's sheet edits or deletes it or
// makes it the default.
ListPageScaffold {
    id: page
    objectName: "CompanyDocTemplateListPage"
    title: "company_doc_templates"
    addLabel: "company_doc_template_add"
    onAdd: () => CompanyDocTemplates.openAddForm()

    onFirstLoad: CompanyDocTemplates.reload()

    function counterText(row) {
        return qsTr("total_counter") + ": " + row.docNoCounter
    }

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                CompanyRowCard {
                    width: sheet.width
                    title: sheet.row.name
                    secondLine: sheet.row.isDefault ? qsTr("default") : ""
                    leftText: sheet.row.docNoPrefix
                    chipText: page.counterText(sheet.row)
                    chipColor: AppTheme.primary
                    showOptions: false
                }
            }
            // What each entry of the row's menu does; the row says which are shown.
            readonly property var run: ({
                edit: () => CompanyDocTemplates.openEditForm(sheet.row.id),
                "delete": () => CompanyDocTemplates.confirmDelete(sheet.row.id),
                makeDefault: () => CompanyDocTemplates.makeDefault(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXxs
        TranslatedText {
            width: parent.width
            key: "company_doc_templates"
            color: AppTheme.caption
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "selectedCompanyName"
            width: parent.width
            text: CompanyDocTemplates.selectedCompanyName
            elide: Text.ElideRight
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
    }
    PagedListView {
        objectName: "templateRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: CompanyDocTemplates.rows
        onRefresh: () => CompanyDocTemplates.reload()
        delegate: CompanyRowCard {
            required property int index
            required property var row
            objectName: "templateRow_" + index
            width: ListView.view.width
            title: row.name
            secondLine: row.isDefault ? qsTr("default") : ""
            leftText: row.docNoPrefix
            chipText: page.counterText(row)
            chipColor: AppTheme.primary
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
