import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// A despatch list's filters: the search, scenario, type and status are kept as they are chosen;
// "apply" takes the two days as the list's range and loads its first page (a refused load
// keeps the sheet open with its values).
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "DespatchFilterSheet"
    property bool outgoing: true
    // The values as the sheet opened, read once.
    readonly property var values: DespatchPages.filterValues(outgoing)
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL, sheet.windowHeight * 0.9)

    FormHelper { id: form; name: "despatch_list" }

    function choiceOf(items, value) {
        for (const item of items)
            if (item.value === value)
                return item
        return undefined
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: parent.width - 2 * x
            spacing: AppTheme.spaceM
            TranslatedText {
                width: parent.width
                key: "despatch_list"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            AppForm {
                helper: form
                width: parent.width
                mainAction: () => DespatchPages.applyFilter(sheet.outgoing, dates.startText,
                                                            dates.endText)
                AppTextField {
                    width: parent.width
                    labelKey: "filter_search_title"
                    initialValue: sheet.values.search
                    onChanged: value => DespatchPages.setFilterSearch(sheet.outgoing, value)
                }
                FieldRow {
                    DropdownField {
                        labelKey: "despatch_scenarios"
                        items: DespatchPages.scenarioChoices
                        itemText: item => qsTr(item.key)
                        selectedValue: sheet.choiceOf(items, sheet.values.scenario)
                        onClear: () => DespatchPages.setFilterChoice(sheet.outgoing, "scenario", -1)
                        onChosen: item => DespatchPages.setFilterChoice(sheet.outgoing, "scenario",
                                                                        item.value)
                    }
                    DropdownField {
                        labelKey: "despatch_type"
                        items: DespatchPages.typeChoices
                        itemText: item => qsTr(item.key)
                        selectedValue: sheet.choiceOf(items, sheet.values.type)
                        onClear: () => DespatchPages.setFilterChoice(sheet.outgoing, "type", -1)
                        onChosen: item => DespatchPages.setFilterChoice(sheet.outgoing, "type",
                                                                        item.value)
                    }
                }
                TranslatedText {
                    width: parent.width
                    key: "filter_despatch_scenario_type"
                    wrapMode: Text.WordWrap
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                DropdownField {
                    width: parent.width
                    labelKey: "despatch_statuses"
                    items: DespatchPages.statusChoices
                    itemText: item => qsTr(item.key)
                    selectedValue: sheet.choiceOf(items, sheet.values.status)
                    onClear: () => DespatchPages.setFilterChoice(sheet.outgoing, "status", -1)
                    onChosen: item => DespatchPages.setFilterChoice(sheet.outgoing, "status",
                                                                    item.value)
                }
                TranslatedText {
                    width: parent.width
                    key: "filter_despatch_status"
                    wrapMode: Text.WordWrap
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            DateRangeFields {
                id: dates
                objectName: "despatchFilterDates"
                width: parent.width
                startText: sheet.values.start
                endText: sheet.values.end
            }
            TranslatedText {
                width: parent.width
                key: "filter_info_text_1"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            FieldRow {
                AppButton {
                    objectName: "despatchFilterCancel"
                    variant: AppButton.Outlined
                    key: "cancel"
                    onClicked: Modals.closeTop()
                }
                AppButton {
                    id: mainButton
                    objectName: "despatchFilterApply"
                    key: "apply"
                    onClicked: DespatchPages.applyFilter(sheet.outgoing, dates.startText,
                                                         dates.endText)
                }
            }
        }
    }
}
