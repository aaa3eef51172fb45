import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The fields of a product or service over a stock form editor: its card, then its unit, VAT,
// default price (only for a new stock) and special consumption tax. The stock's fields are
// bound to the editor's form both ways; the price goes into the editor's builder at once.
Column {
    id: fields
    objectName: "stockFormFields"
    required property StockFormEditor editor
    required property FormHelper form
    readonly property StockForm stock: editor.form
    readonly property var unit: itemWith(editor.units, "id", stock.measureUnitId)
    readonly property var vat: itemWith(editor.vatRates, "rate", stock.vatPercent)
    spacing: AppTheme.spaceM

    function itemWith(items, key, value) {
        if (value === undefined || value === null)
            return undefined
        for (const item of items)
            if (item[key] === value)
                return item
        return undefined
    }

    TranslatedText {
        width: parent.width
        key: "stock_info"
        font.weight: Font.DemiBold
    }
    LabeledSwitchTile {
        id: trackingTile
        objectName: "trackingSwitch"
        labelKey: "is_stock_tracking_enabled"
        value: fields.stock.stockTrackingEnabled
        onChanged: value => fields.stock.stockTrackingEnabled = value === true
    }
    LabeledSwitchTile {
        id: quantityTile
        objectName: "quantityControlSwitch"
        labelKey: "is_stock_quantity_control_enabled"
        value: fields.stock.stockQuantityControlEnabled
        onChanged: value => fields.stock.stockQuantityControlEnabled = value === true
    }
    AppTextField {
        objectName: "stockCode"
        width: parent.width
        labelKey: "code"
        initialValue: fields.stock.code
        onChanged: value => {
            fields.stock.code = value
            fields.form.recheck()
        }
    }
    AppTextField {
        objectName: "stockName"
        width: parent.width
        labelKey: "name"
        initialValue: fields.stock.name
        validator: fields.stock.rule("name")
        onChanged: value => {
            fields.stock.name = value
            fields.form.recheck()
        }
    }
    DropdownField {
        objectName: "stockType"
        width: parent.width
        labelKey: "stock_type"
        items: fields.editor.stockTypes
        itemText: item => qsTr(item.label)
        selectedValue: fields.itemWith(fields.editor.stockTypes, "value", fields.stock.type)
        validator: Rules.requiredText()
        onChosen: item => {
            if (!item)
                return
            fields.stock.type = item.value
            fields.form.recheck()
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            objectName: "stockBrandName"
            labelKey: "brand_name"
            initialValue: fields.stock.brandName
            onChanged: value => {
                fields.stock.brandName = value
                fields.form.recheck()
            }
        }
        AppTextField {
            objectName: "stockModelName"
            labelKey: "model_name"
            initialValue: fields.stock.modelName
            onChanged: value => {
                fields.stock.modelName = value
                fields.form.recheck()
            }
        }
    }
    AppTextField {
        objectName: "stockDescription"
        width: parent.width
        labelKey: "description"
        kind: "multiline"
        initialValue: fields.stock.description
        onChanged: value => {
            fields.stock.description = value
            fields.form.recheck()
        }
    }
    AppTextField {
        id: gtipField
        objectName: "stockGtip"
        width: parent.width
        labelKey: "gtip"
        maxLength: 12
        initialValue: fields.stock.gtip
        // Empty, or the whole twelve digits.
        validator: gtipField.text.length > 0 ? Rules.minLength(12, qsTr("gtip_length_error"))
                                             : undefined
        onChanged: value => {
            fields.stock.gtip = value
            fields.form.recheck()
        }
    }

    TranslatedText {
        width: parent.width
        key: "stock_price_informations"
        font.weight: Font.DemiBold
    }
    FieldRow {
        spacing: AppTheme.spaceM
        DropdownField {
            objectName: "stockUnit"
            labelKey: "default_measurement_unit"
            items: fields.editor.units
            itemText: item => item.name
            selectedValue: fields.unit
            validator: fields.stock.rule("measureUnitId")
            onChosen: item => {
                if (!item)
                    return
                fields.stock.measureUnitId = item.id
                fields.form.recheck()
            }
        }
        DropdownField {
            objectName: "stockVat"
            labelKey: "vat_percent"
            items: fields.editor.vatRates
            itemText: item => item.name
            selectedValue: fields.vat
            onChosen: item => {
                if (item)
                    fields.stock.vatPercent = item.rate
            }
        }
    }
    AppTextField {
        objectName: "stockUnitPrice"
        width: parent.width
        visible: !fields.editor.updateMode
        labelKey: "unit_price"
        kind: "money"
        validator: fields.editor.updateMode ? undefined : Rules.requiredText()
        suffix: Component {
            AppTextButton {
                objectName: "stockCurrencyButton"
                key: fields.editor.currencySymbol + " ▾"
                onClicked: {
                    const items = fields.editor.currencies
                    Pickers.showSearchableListPicker(items,
                                                     Pickers.mapToStrings(items, item => item.name),
                                                     index => fields.editor.pickCurrency(items[index].id),
                                                     item => item.name, { titleKey: "currency" })
                }
            }
        }
        onChanged: value => {
            fields.editor.setUnitPrice(value || "")
            fields.form.recheck()
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        DropdownField {
            objectName: "stockOtvTaxCode"
            labelKey: "otv_tax_code"
            items: fields.editor.otvTaxCodes
            itemText: item => item.label
            selectedValue: fields.itemWith(fields.editor.otvTaxCodes, "value",
                                           fields.stock.otvTaxCode)
            onClear: () => fields.stock.otvTaxCode = null
            onChosen: item => {
                if (item)
                    fields.stock.otvTaxCode = item.value
            }
        }
        AppTextField {
            objectName: "stockOtvPercent"
            labelKey: "otv_percent"
            // Shown whole; typed text is read as the page's numbers are.
            initialValue: fields.stock.otvPercent === null || fields.stock.otvPercent === undefined
                          ? "" : Math.round(fields.stock.otvPercent).toFixed(0)
            onChanged: value => fields.editor.setOtvPercent(value || "")
        }
    }
}
