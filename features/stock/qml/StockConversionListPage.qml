import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Stock

// The unit conversions of the stock chosen in the stock list; a row's sheet edits or deletes
// the conversion. The row menu loads the list before it opens the page.
ListPageScaffold {
    id: page
    objectName: "StockConversionListPage"
    addLabel: "add_stock_conversion"
    onAdd: () => StockConversions.openAddForm()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                CompanyRowCard {
                    width: sheet.width
                    title: sheet.row.title
                    secondLine: sheet.row.subtitle
                    showOptions: false
                }
            }
            tiles: [
                { labelKey: "edit", glyph: Icons.glyph("edit"),
                  onPressed: () => StockConversions.openEditForm(sheet.row.id) },
                { labelKey: "delete", glyph: Icons.glyph("delete"),
                  onPressed: () => StockConversions.confirmDelete(sheet.row.id) }
            ]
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
            key: "stock_conversions"
            color: AppTheme.caption
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "selectedStockName"
            width: parent.width
            text: Stocks.selectedStockName
            elide: Text.ElideRight
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
    }
    PagedListView {
        objectName: "conversionRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: StockConversions.rows
        onRefresh: () => StockConversions.reload()
        delegate: CompanyRowCard {
            required property int index
            required property var row
            objectName: "conversionRow_" + index
            width: ListView.view.width
            title: row.title
            secondLine: row.subtitle
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
