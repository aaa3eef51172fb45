import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The act list's filter: every edit goes into the stored filter at once; "cancel" only closes,
// "apply" reloads the list and then closes.
SheetScaffold {
    id: sheet
    objectName: "actFilterSheet"
    readonly property var editor: ActForms.editor
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "act_filter" }

    function byId(list, id) {
        for (const item of list)
            if (item.id === id)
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
            key: "act_list"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            AppTextField {
                objectName: "actFilterSearch"
                width: parent.width
                labelKey: "filter_search_title"
                initialValue: ActList.criteriaStr
                onChanged: value => ActList.setCriteria(value || "")
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "actFilterCountry"
                    labelKey: "country"
                    items: sheet.editor.countries
                    itemText: item => sheet.editor.countryText(item)
                    selectedValue: sheet.byId(sheet.editor.countries, ActList.countryId)
                    // The country and city boxes follow the filter once its cities are loaded.
                    onClear: () => ActList.clearCountry()
                    onChosen: item => {
                        if (item)
                            ActList.pickCountry(item)
                    }
                }
                DropdownField {
                    objectName: "actFilterCity"
                    labelKey: "city"
                    items: sheet.editor.cities
                    itemText: item => item.name
                    selectedValue: sheet.byId(sheet.editor.cities, ActList.cityId)
                    onClear: () => ActList.clearCity()
                    onChosen: item => {
                        if (item)
                            ActList.pickCity(item)
                    }
                }
            }
        }
        Flow {
            width: parent.width
            spacing: AppTheme.spaceS
            Repeater {
                model: [{ value: 0, key: "debtor" }, { value: 1, key: "creditor" }]
                delegate: AppButton {
                    required property var modelData
                    objectName: "actFilterBalance_" + modelData.key
                    height: AppTheme.compactControlHeight
                    width: AppTheme.actFilterBalanceChipWidth
                    key: modelData.key
                    variant: ActList.balanceType === modelData.value ? AppButton.Filled : AppButton.Quiet
                    onClicked: ActList.toggleBalance(modelData.value)
                }
            }
        }
        TranslatedText {
            width: parent.width
            key: "filter_act_balance_credit"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Flow {
            width: parent.width
            spacing: AppTheme.spaceS
            Repeater {
                model: ActForms.actTypes
                delegate: AppButton {
                    required property var modelData
                    readonly property bool chosen: ActList.types.indexOf(modelData.value) >= 0
                    objectName: "actFilterType_" + modelData.key
                    height: AppTheme.compactControlHeight
                    // A long type name widens its chip rather than being cut.
                    width: Math.max(AppTheme.actFilterTypeChipWidth, implicitWidth)
                    key: modelData.key
                    variant: chosen ? AppButton.Filled : AppButton.Quiet
                    onClicked: ActList.toggleType(modelData.value)
                }
            }
        }
        TranslatedText {
            width: parent.width
            key: "filter_info_act_types"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        SheetActionRow {
            id: actions
            width: parent.width
            onCancel: sheet.route.close()
            onApply: ActList.applyFilter()
        }
    }
}
