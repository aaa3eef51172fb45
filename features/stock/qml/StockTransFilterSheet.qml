import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The movement list's filters: the source kind, the warehouse and the unit are written the
// moment they are chosen; "apply" takes the two dates as a chosen range and loads.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "StockTransFilterSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "stock_trans_filter" }

    function itemWith(items, key, value) {
        for (const item of items)
            if (item[key] === value)
                return item
        return undefined
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "stock_transactions"
            font.weight: Font.DemiBold
        }
        AppForm {
            helper: form
            width: parent.width
            DropdownField {
                id: source
                objectName: "tranRootSource"
                width: parent.width
                labelKey: "root_source"
                items: StockTransactions.rootSourceOptions()
                itemText: item => item.name
                selectedValue: sheet.itemWith(items, "value", StockTransactions.rootSource)
                onClear: () => StockTransactions.setRootSource(undefined)
                onChosen: item => StockTransactions.setRootSource(item.value)
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "tranWarehouse"
                    labelKey: "warehouse"
                    items: StockTransactions.warehouseOptions()
                    itemText: item => item.name
                    selectedValue: sheet.itemWith(items, "id", StockTransactions.warehouseId)
                    onClear: () => StockTransactions.setWarehouse("")
                    onChosen: item => StockTransactions.setWarehouse(item.id)
                }
                DropdownField {
                    objectName: "tranUnit"
                    labelKey: "measurement_unit"
                    items: StockTransactions.unitOptions()
                    itemText: item => item.name
                    selectedValue: sheet.itemWith(items, "id", StockTransactions.measureUnitId)
                    onClear: () => StockTransactions.setMeasureUnit("")
                    onChosen: item => StockTransactions.setMeasureUnit(item.id)
                }
            }
        }
        DateRangeFields {
            id: dates
            objectName: "tranDates"
            width: parent.width
            startText: StockTransactions.typeStartText()
            endText: StockTransactions.typeEndText()
        }
        TranslatedText {
            width: parent.width
            key: "filter_info_text_1"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "tranFilterCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "tranFilterApply"
                key: "apply"
                onClicked: StockTransactions.apply(dates.startText, dates.endText)
            }
        }
    }
}
