import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Stock

// The company's own measurement units; a row's sheet edits or deletes the unit. Units that
// came with the system show both entries disabled.
ListPageScaffold {
    id: page
    objectName: "MeasureUnitPage"
    addLabel: "add_measure_unit"
    onAdd: () => MeasureUnits.openAddForm()

    // The settings entry opens the route directly, so the list is loaded here.
    onFirstLoad: MeasureUnits.reload()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                CompanyRowCard {
                    width: sheet.width
                    title: sheet.row.name
                    secondLine: sheet.row.code
                    showOptions: false
                }
            }
            // What each entry of the row's menu does; the row says which are greyed.
            readonly property var run: ({
                edit: () => MeasureUnits.openEditForm(sheet.row.id),
                "delete": () => MeasureUnits.confirmDelete(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    TranslatedText {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        key: "measure_units"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    PagedListView {
        objectName: "measureUnitRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: MeasureUnits.rows
        onRefresh: () => MeasureUnits.reload()
        delegate: CompanyRowCard {
            required property int index
            required property var row
            objectName: "measureUnitRow_" + index
            width: ListView.view.width
            title: row.name
            secondLine: row.code
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
