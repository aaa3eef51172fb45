import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The company's price definitions, page by page; a row's sheet edits or deletes the
// definition or shows the acts it is meant for.
ListPageScaffold {
    id: page
    objectName: "StockPriceDefinitionPage"
    title: "stock_price_definitions"
    addLabel: "new_stock_price_definition"
    onAdd: () => PriceDefinitions.openNewForm()

    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: PriceDefinitions.reload()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                PriceDefinitionCard {
                    width: sheet.width
                    row: sheet.row
                }
            }
            // What each entry of the row's menu does; the row says which are greyed.
            readonly property var run: ({
                edit: () => PriceDefinitions.openEditForm(sheet.row.id),
                "delete": () => PriceDefinitions.confirmDelete(sheet.row.id),
                showActs: () => PriceDefinitions.showActs(sheet.row.id)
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
            key: "stock_price_definitions"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Text {
            objectName: "definitionCount"
            width: parent.width
            text: qsTr("piece").replace("@PIECE", PriceDefinitions.totalStockPriceDefinitions)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    PagedListView {
        objectName: "definitionRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: PriceDefinitions.rows
        onRefresh: () => PriceDefinitions.reload()
        onLoadMore: PriceDefinitions.loadMore()
        delegate: PriceDefinitionCard {
            required property int index
            objectName: "definitionRow_" + index
            width: ListView.view.width
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
