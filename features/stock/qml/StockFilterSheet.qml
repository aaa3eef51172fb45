import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Stock

// The stock list's search text, VAT rate and type, written into the list's filter as the user
// works; "apply" loads the first page and closes the sheet.
SheetScaffold {
    id: sheet
    objectName: "stockFilterSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "stock_filter" }

    function vatOf(rate) {
        for (const item of Stocks.editor.vatRates)
            if (item.rate === rate)
                return item
        return undefined
    }
    function typeOf(value) {
        for (const item of Stocks.editor.stockTypes)
            if (item.value === value)
                return item
        return undefined
    }

    acceptAction: () => actions.pressApply()

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "stock_list"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            AppTextField {
                objectName: "filterSearchText"
                width: parent.width
                labelKey: "filter_search_title"
                initialValue: Stocks.filterSearchText
                onChanged: value => Stocks.setFilterSearchText(value || "")
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "filterVat"
                    labelKey: "vat_percent"
                    items: Stocks.editor.vatRates
                    itemText: item => item.name
                    selectedValue: sheet.vatOf(Stocks.filterVatRate)
                    onClear: () => Stocks.pickFilterVat(null, "")
                    onChosen: item => {
                        if (item)
                            Stocks.pickFilterVat(item.rate, item.name)
                    }
                }
                DropdownField {
                    objectName: "filterStockType"
                    labelKey: "stock_type"
                    items: Stocks.editor.stockTypes
                    itemText: item => qsTr(item.label)
                    selectedValue: sheet.typeOf(Stocks.filterStockType)
                    onClear: () => Stocks.pickFilterStockType(null)
                    onChosen: item => {
                        if (item)
                            Stocks.pickFilterStockType(item.value)
                    }
                }
            }
        }
        SheetActionRow {
            id: actions
            width: parent.width
            onCancel: sheet.route.close()
            onApply: Stocks.applyFilter()
        }
    }
}
