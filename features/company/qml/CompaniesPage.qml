import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The user's companies as the company store holds them; a row's sheet edits the company or
// opens its users, addresses or document-number templates. Pulling down reloads the list.
ListPageScaffold {
    id: page
    objectName: "CompaniesPage"
    title: "company_list"
    addLabel: "new_company"
    onAdd: () => CompanyForms.openCreateForm()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                CompanyRowCard {
                    width: sheet.width
                    title: sheet.row.name
                    secondLine: sheet.row.vknTckn
                    leftText: qsTr(sheet.row.roleName)
                    showOptions: false
                }
            }
            function leaveThen(action) {
                const id = sheet.row.id
                sheet.route.close()
                action(id)
            }
            // What each entry of the row's menu opens once the sheet has closed; the row says
            // which are greyed.
            readonly property var run: ({
                edit: id => CompanyForms.openEditForm(id),
                users: id => CompanyUsers.openCompanyUsers(id),
                addresses: id => CompanyAddresses.openListForCompany(id),
                docTemplates: id => CompanyDocTemplates.openListForCompany(id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: () => sheet.leaveThen(sheet.run[entry.action])
            }))
        }
    }
    TranslatedText {
        id: sectionTitle
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        key: "company_list"
        elide: Text.ElideRight
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    PagedListView {
        objectName: "companyRows"
        anchors.top: sectionTitle.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: CompanyForms.companyRows
        onRefresh: () => CompanyForms.refreshCompanies()
        delegate: CompanyRowCard {
            required property int index
            required property var modelData
            objectName: "companyRow_" + index
            width: ListView.view.width
            title: modelData.name
            secondLine: modelData.vknTckn
            leftText: qsTr(modelData.roleName)
            onTap: () => Modals.openSheet(optionsSheet, { row: modelData })
        }
    }
}
