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
    readonly property MeasureUnitForm unit: MeasureUnits.form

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
                    initialValue: page.unit.name
                    validator: page.unit.rule("name")
                    onChanged: value => { page.unit.name = value || ""; unitForm.validate() }
                }
                AppTextField {
                    objectName: "unitAbbreviation"
                    width: parent.width
                    labelKey: "abbreviation"
                    initialValue: page.unit.abbreviation
                    validator: page.unit.rule("abbreviation")
                    onChanged: value => { page.unit.abbreviation = value || ""; unitForm.validate() }
                }
                DropdownField {
                    id: universalCode
                    objectName: "unitUniversalCode"
                    width: parent.width
                    labelKey: "universal_code"
                    items: MeasureUnits.codeOptions
                    itemText: option => option.text
                    selectedValue: page.codeOption(page.unit.code)
                    initialValue: MeasureUnits.codeText
                    validator: page.unit.rule("code")
                    onChosen: option => {
                        MeasureUnits.chooseCode(option)
                        unitForm.validate()
                    }
                }
                AppTextField {
                    objectName: "unitScheme"
                    width: parent.width
                    labelKey: "scheme"
                    initialValue: page.unit.scheme
                    validator: page.unit.rule("scheme")
                    onChanged: value => { page.unit.scheme = value || ""; unitForm.validate() }
                }
            }
        }
    }
}
