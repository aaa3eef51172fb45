import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The company's marketplace connections as the orders page's settings button left them loaded:
// the switch that shows the inactive ones or hides them again, pull to refresh, and per
// connection a sheet to delete, update or switch it.
ListPageScaffold {
    id: page
    objectName: "MarketplaceConfPage"
    firstLoadStart: ListPageScaffold.NoLoad
    title: "marketplace"
    addLabel: "marketplace_add_conf"
    onAdd: () => MarketplaceViewModel.openAddForm()
    Component.onDestruction: MarketplaceViewModel.confPageEnded()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                Item {
                    implicitHeight: sheetRow.implicitHeight
                    MarketplaceConfRow {
                        id: sheetRow
                        x: AppTheme.spaceL
                        width: parent.width - 2 * x
                        connection: sheet.row
                        isSheetTitle: true
                    }
                }
            }
            readonly property var run: ({
                "delete": () => MarketplaceViewModel.confirmDelete(sheet.row.id, sheet),
                update: () => MarketplaceViewModel.openEditForm(sheet.row.id),
                toggle: () => MarketplaceViewModel.toggleActivePassive(sheet.row.id, sheet)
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
        height: Math.max(sectionTitle.implicitHeight, showToggle.implicitHeight) + AppTheme.spaceS
        TranslatedText {
            id: sectionTitle
            anchors.verticalCenter: parent.verticalCenter
            key: "marketplace_conf_list"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Row {
            id: showToggle
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceXs
            // Icon and label say what a tap does (show the disabled ones, or hide them again),
            // and both take the tap.
            AppIconButton {
                objectName: "confShowDisabled"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: qsTr(showLabel.key)
                glyph: MarketplaceViewModel.confShowDisabled ? Icons.glyph("visibility_off")
                                                             : Icons.glyph("visibility")
                onClicked: MarketplaceViewModel.flipShowDisabled()
            }
            AppTextButton {
                id: showLabel
                objectName: "confShowDisabledLabel"
                anchors.verticalCenter: parent.verticalCenter
                key: MarketplaceViewModel.confShowDisabled ? "hide" : "show"
                fontSize: AppTheme.fontCaption
                onClicked: MarketplaceViewModel.flipShowDisabled()
            }
        }
    }
    PagedListView {
        objectName: "confRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        spacing: AppTheme.spaceS
        model: MarketplaceViewModel.rows
        onRefresh: () => MarketplaceViewModel.reload()
        delegate: Item {
            id: confItem
            required property int index
            required property var row
            objectName: "confRow_" + confItem.index
            width: ListView.view.width
            height: confRow.implicitHeight
            MarketplaceConfRow {
                id: confRow
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                connection: confItem.row
                onTap: () => Modals.openSheet(optionsSheet, { row: confItem.row })
            }
        }
    }
}
