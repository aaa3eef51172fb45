import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// A new or edited unit conversion, read as a sentence: so many of one unit of this stock equal
// so many of the other unit. The convert button swaps which side the other unit is on.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "StockConversionFormSheet"
    implicitHeight: body.implicitHeight

    readonly property real innerWidth: width - 2 * body.padding
    readonly property bool reverted: StockConversions.isReverted
    readonly property string otherName: nameOf(StockConversions.otherUnitId)
    readonly property string baseName: nameOf(StockConversions.baseUnitId)

    function nameOf(id) {
        const units = StockConversions.units
        for (let i = 0; i < units.length; ++i)
            if (units[i].id === id && id !== "")
                return units[i].name
        return ""
    }
    function pickUnit() {
        const units = StockConversions.units
        let marked = -1
        for (let i = 0; i < units.length; ++i)
            if (units[i].id === StockConversions.otherUnitId)
                marked = i
        Pickers.showSearchableListPicker(units, Pickers.mapToStrings(units, u => u.name),
                                         index => StockConversions.otherUnitId = units[index].id,
                                         u => u.name,
                                         { titleKey: "select_unit",
                                           initialIndex: !sheet.reverted && marked >= 0 ? marked : 0 })
    }

    FormHelper { id: conversionForm; name: "stock_conversions" }

    Column {
        id: body
        width: sheet.width
        padding: AppTheme.spaceL
        spacing: AppTheme.spaceM

        TranslatedText {
            width: sheet.innerWidth
            key: "stock_conversion_form"
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "conversionSentence"
            width: sheet.innerWidth
            visible: text.length > 0
            text: { StockConversions.initialQuantity; StockConversions.toBeQuantity;
                    StockConversions.otherUnitId; sheet.reverted; return StockConversions.sentence() }
            wrapMode: Text.WordWrap
            color: AppTheme.ink
        }
        Row {
            width: sheet.innerWidth
            spacing: AppTheme.spaceS
            PressScaleButton {
                objectName: "leftUnitBox"
                width: (sheet.innerWidth - convert.width - 2 * AppTheme.spaceS) / 2
                height: AppTheme.compactRowHeight
                onPressed: () => { if (sheet.reverted) sheet.pickUnit() }
                Text {
                    objectName: "leftUnit"
                    anchors.centerIn: parent
                    text: sheet.reverted ? (sheet.otherName || qsTr("please_select_an_unit"))
                                         : sheet.baseName
                    color: AppTheme.ink
                }
            }
            AppIconButton {
                id: convert
                objectName: "convertButton"
                glyph: Icons.glyph("swap_horiz")
                onClicked: StockConversions.flipDirection()
            }
            PressScaleButton {
                objectName: "rightUnitBox"
                width: (sheet.innerWidth - convert.width - 2 * AppTheme.spaceS) / 2
                height: AppTheme.compactRowHeight
                onPressed: () => { if (!sheet.reverted) sheet.pickUnit() }
                Text {
                    objectName: "rightUnit"
                    anchors.centerIn: parent
                    text: sheet.reverted ? sheet.baseName
                                         : (sheet.otherName || qsTr("please_select_an_unit"))
                    color: AppTheme.ink
                }
            }
        }
        AppForm {
            helper: conversionForm
            width: sheet.innerWidth
            FieldRow {
                AppTextField {
                    objectName: "initialQuantity"
                    kind: "quantity"
                    labelKey: "initial_quantity"
                    // A missing unit leaves the label empty.
                    labelText: (sheet.reverted ? sheet.otherName : sheet.baseName) || " "
                    initialValue: StockConversions.initialQuantity
                    validator: Rules.requiredText()
                    onChanged: value => { StockConversions.initialQuantity = value || ""; conversionForm.validate() }
                }
                AppTextField {
                    objectName: "toBeQuantity"
                    kind: "quantity"
                    labelKey: "to_be_quantity"
                    labelText: (sheet.reverted ? sheet.baseName : sheet.otherName) || " "
                    initialValue: StockConversions.toBeQuantity
                    validator: Rules.requiredText()
                    onChanged: value => { StockConversions.toBeQuantity = value || ""; conversionForm.validate() }
                }
            }
        }
        FieldRow {
            width: sheet.innerWidth
            AppButton {
                objectName: "conversionCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "conversionSubmit"
                key: StockConversions.isUpdateMode ? "save" : "add"
                onClicked: { conversionForm.validate(); StockConversions.submitForm() }
            }
        }
    }
}
