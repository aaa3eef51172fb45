import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The fields of a product or service over a stock form editor: its card, then its unit, VAT,
// default price (only for a new stock) and special consumption tax. Every change is written
// into the editor's builder at once.
Column {
    id: fields
    objectName: "stockFormFields"
    required property StockFormEditor editor
    required property FormHelper form
    property var unit: itemWith(editor.units, "id", editor.unitId())
    property var vat: itemWith(editor.vatRates, "rate", editor.vatRate())
    spacing: AppTheme.spaceM

    function itemWith(items, key, value) {
        if (value === undefined || value === null)
            return undefined
        for (const item of items)
            if (item[key] === value)
                return item
        return undefined
    }
    function write(key, value) {
        editor.setField(key, value)
        form.recheck()
    }
    // The lists may come after the form; the held choices show once they are there.
    function showChoices() {
        fields.unit = itemWith(editor.units, "id", editor.unitId())
        fields.vat = itemWith(editor.vatRates, "rate", editor.vatRate())
        form.setFieldValue("default_measurement_unit", fields.unit ? fields.unit.name : "")
        if (fields.vat)
            form.setFieldValue("vat_percent", fields.vat.name)
        form.recheck()
    }
    Connections {
        target: fields.editor
        function onListsChanged() { fields.showChoices() }
    }
    Timer { running: true; interval: 0; onTriggered: fields.showChoices() }

    TranslatedText {
        width: parent.width
        key: "stock_info"
        font.weight: Font.DemiBold
    }
    LabeledSwitchTile {
        id: trackingTile
        objectName: "trackingSwitch"
        labelKey: "is_stock_tracking_enabled"
        value: fields.editor.flag("stockTrackingEnabled")
        onChanged: value => {
            fields.editor.setFlag("stockTrackingEnabled", value === true)
            trackingTile.value = value === true
        }
    }
    LabeledSwitchTile {
        id: quantityTile
        objectName: "quantityControlSwitch"
        labelKey: "is_stock_quantity_control_enabled"
        value: fields.editor.flag("stockQuantityControlEnabled")
        onChanged: value => {
            fields.editor.setFlag("stockQuantityControlEnabled", value === true)
            quantityTile.value = value === true
        }
    }
    AppTextField {
        objectName: "stockCode"
        width: parent.width
        labelKey: "code"
        initialValue: fields.editor.field("code")
        onChanged: value => fields.write("code", value)
    }
    AppTextField {
        objectName: "stockName"
        width: parent.width
        labelKey: "name"
        initialValue: fields.editor.field("name")
        validator: Rules.requiredText()
        onChanged: value => fields.write("name", value)
    }
    DropdownField {
        objectName: "stockType"
        width: parent.width
        labelKey: "stock_type"
        items: fields.editor.stockTypes
        itemText: item => qsTr(item.label)
        selectedValue: fields.itemWith(fields.editor.stockTypes, "value", fields.editor.typeValue())
        validator: Rules.requiredText()
        onChosen: item => {
            if (!item)
                return
            fields.editor.pickType(item.value)
            fields.form.setFieldValue("stock_type", qsTr(item.label))
            fields.form.recheck()
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            objectName: "stockBrandName"
            labelKey: "brand_name"
            initialValue: fields.editor.field("brandName")
            onChanged: value => fields.write("brandName", value)
        }
        AppTextField {
            objectName: "stockModelName"
            labelKey: "model_name"
            initialValue: fields.editor.field("modelName")
            onChanged: value => fields.write("modelName", value)
        }
    }
    AppTextField {
        objectName: "stockDescription"
        width: parent.width
        labelKey: "description"
        kind: "multiline"
        initialValue: fields.editor.field("description")
        onChanged: value => fields.write("description", value)
    }
    AppTextField {
        id: gtipField
        objectName: "stockGtip"
        width: parent.width
        labelKey: "gtip"
        maxLength: 12
        initialValue: fields.editor.field("gtip")
        // Empty, or the whole twelve digits.
        validator: gtipField.text.length > 0 ? Rules.minLength(12, qsTr("gtip_length_error"))
                                             : undefined
        onChanged: value => fields.write("gtip", value)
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
            validator: Rules.requiredText()
            onChosen: item => {
                if (!item)
                    return
                fields.unit = item
                fields.editor.pickUnit(item.id)
                fields.form.setFieldValue("default_measurement_unit", item.name)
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
                if (!item)
                    return
                fields.vat = item
                fields.editor.pickVat(item.rate)
                fields.form.setFieldValue("vat_percent", item.name)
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
                                           fields.editor.otvTaxCode())
            onClear: () => {
                fields.editor.pickOtvTaxCode(null)
                fields.form.setFieldValue("otv_tax_code", "")
            }
            onChosen: item => {
                if (!item)
                    return
                fields.editor.pickOtvTaxCode(item.value)
                fields.form.setFieldValue("otv_tax_code", item.label)
            }
        }
        AppTextField {
            objectName: "stockOtvPercent"
            labelKey: "otv_percent"
            initialValue: fields.editor.otvPercentText()
            onChanged: value => fields.editor.setOtvPercent(value || "")
        }
    }
}
