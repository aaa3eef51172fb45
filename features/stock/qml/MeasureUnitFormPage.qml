import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// A new unit of the company or one of its own units: name, abbreviation, the universal code
// from the definitions units, and the scheme. Save adds or updates it.
Rectangle {
    id: page
    objectName: "MeasureUnitFormPage"
    color: AppTheme.surface

    FormHelper { id: unitForm; name: "measure_unit" }

    function codeOption(code) {
        for (const option of MeasureUnits.codeOptions)
            if (option.code === code && code !== "")
                return option
        return undefined
    }

    // The required messages show as soon as the form is there.
    Timer { running: true; interval: 0; onTriggered: unitForm.validate() }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "measure_unit_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: unitForm
        onSave: MeasureUnits.submitForm()

        Item {
            width: parent.width
            height: fields.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                id: fields
                helper: unitForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                TranslatedText {
                    width: parent.width
                    key: "measure_unit_form_title"
                    font.weight: Font.DemiBold
                }
                AppTextField {
                    objectName: "unitName"
                    width: parent.width
                    labelKey: "name"
                    initialValue: MeasureUnits.field("name")
                    validator: Rules.requiredText()
                    onChanged: value => { MeasureUnits.setField("name", value || ""); unitForm.validate() }
                }
                AppTextField {
                    objectName: "unitAbbreviation"
                    width: parent.width
                    labelKey: "abbreviation"
                    initialValue: MeasureUnits.field("abbreviation")
                    validator: Rules.requiredText()
                    onChanged: value => { MeasureUnits.setField("abbreviation", value || ""); unitForm.validate() }
                }
                DropdownField {
                    id: universalCode
                    objectName: "unitUniversalCode"
                    width: parent.width
                    labelKey: "universal_code"
                    items: MeasureUnits.codeOptions
                    itemText: option => option.text
                    selectedValue: page.codeOption(MeasureUnits.code)
                    initialValue: MeasureUnits.codeText
                    validator: Rules.requiredText()
                    onChosen: option => {
                        MeasureUnits.chooseCode(option)
                        unitForm.validate()
                    }
                }
                AppTextField {
                    objectName: "unitScheme"
                    width: parent.width
                    labelKey: "scheme"
                    initialValue: MeasureUnits.field("scheme")
                    validator: Rules.requiredText()
                    onChanged: value => { MeasureUnits.setField("scheme", value || ""); unitForm.validate() }
                }
            }
        }
    }
}
