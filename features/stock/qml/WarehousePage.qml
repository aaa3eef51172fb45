import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Stock

// The company's warehouses; a row's sheet edits, deletes, enables or disables the warehouse or
// makes it the default.
ListPageScaffold {
    id: page
    objectName: "WarehousePage"
    addLabel: "add_warehouse"
    onAdd: () => Warehouses.openAddForm()

    // The settings entry opens the route directly, so the list is loaded here.
    firstLoadStart: ListPageScaffold.NoLoad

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
                    showOptions: false
                }
            }
            // What each entry of the row's menu does; the row says which are shown.
            readonly property var run: ({
                edit: () => Warehouses.openEditForm(sheet.row.id),
                "delete": () => Warehouses.confirmDelete(sheet.row.id),
                makeDefault: () => Warehouses.makeDefault(sheet.row.id),
                toggle: () => Warehouses.toggleActive(sheet.row.id)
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
        width: parent.width - 2 * x
        height: Math.max(heading.implicitHeight, showDisabled.height) + AppTheme.spaceS
        TranslatedText {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - showDisabled.width
            key: "warehouses"
            elide: Text.ElideRight
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppIconButton {
            id: showDisabled
            objectName: "showDisabledButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: Warehouses.warehouseShowDisabled ? Icons.glyph("check_circle") : Icons.glyph("block")
            onClicked: Warehouses.flipShowDisabled()
        }
    }
    PagedListView {
        objectName: "warehouseRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: Warehouses.rows
        onRefresh: () => Warehouses.reload()
        delegate: CompanyRowCard {
            required property int index
            required property var row
            objectName: "warehouseRow_" + index
            width: ListView.view.width
            title: row.name
            secondLine: row.isDefault ? qsTr("default") : ""
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
