import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The fields of a price over a price editor: type, amount and currency, unit, description,
// bound to the editor's form both ways.
Column {
    id: fields
    objectName: "stockPriceInfo"
    required property StockPriceEditor editor
    required property FormHelper form
    readonly property StockPriceForm price: editor.form
    spacing: AppTheme.spaceM

    function itemWith(items, key, value) {
        if (value === undefined || value === null)
            return undefined
        for (const item of items)
            if (item[key] === value)
                return item
        return undefined
    }
    // The choices show through their bindings once the lists are there; the rules show from
    // the start, and again with the lists.
    Connections {
        target: fields.editor
        function onListsChanged() { fields.form.validate() }
    }
    Component.onCompleted: editor.fillDefaultCurrency()
    Timer { running: true; interval: 0; onTriggered: fields.form.validate() }

    TranslatedText {
        width: parent.width
        key: "stock_price_info"
        font.weight: Font.DemiBold
    }
    DropdownField {
        objectName: "priceType"
        width: parent.width
        labelKey: "price_type"
        items: fields.editor.priceTypes
        itemText: item => item.typeName
        selectedValue: fields.itemWith(fields.editor.priceTypes, "id", fields.price.stockPriceTypeId)
        validator: fields.price.rule("stockPriceTypeId")
        onChosen: item => {
            if (!item)
                return
            fields.price.stockPriceTypeId = item.id
            fields.form.validate()
        }
    }
    FieldRow {
        spacing: AppTheme.spaceM
        AppTextField {
            objectName: "priceUnitPrice"
            labelKey: "unit_price"
            kind: "money"
            initialValue: fields.editor.unitPriceText
            validator: fields.price.rule("unitPrice")
            onChanged: value => {
                fields.editor.setUnitPrice(value || "")
                fields.form.validate()
            }
        }
        DropdownField {
            objectName: "priceCurrency"
            labelKey: "currency"
            items: fields.editor.currencies
            itemText: item => item.name
            selectedValue: fields.itemWith(fields.editor.currencies, "id", fields.price.currencyId)
            validator: fields.price.rule("currencyId")
            onChosen: item => {
                if (!item)
                    return
                fields.price.currencyId = item.id
                fields.form.validate()
            }
        }
    }
    DropdownField {
        objectName: "priceUnit"
        width: parent.width
        labelKey: "measurement_unit"
        items: fields.editor.units
        itemText: item => item.name
        selectedValue: fields.itemWith(fields.editor.units, "id", fields.price.measureUnitId)
        validator: Rules.requiredText()
        onChosen: item => {
            if (!item)
                return
            fields.price.measureUnitId = item.id
            fields.form.validate()
        }
    }
    AppTextField {
        objectName: "priceDescription"
        width: parent.width
        labelKey: "description"
        kind: "multiline"
        initialValue: fields.price.description
        onChanged: value => fields.price.description = value
    }
}
