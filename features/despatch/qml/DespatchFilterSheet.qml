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
    // The list's filter fields (DespatchFilterFields); each choice is kept as it is made.
    readonly property var filter: outgoing ? DespatchPages.outgoingFilter
                                           : DespatchPages.incomingFilter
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
                    initialValue: sheet.filter.search
                    onChanged: value => sheet.filter.search = value
                }
                FieldRow {
                    DropdownField {
                        labelKey: "despatch_scenarios"
                        items: DespatchPages.scenarioChoices
                        itemText: item => qsTr(item.key)
                        selectedValue: sheet.choiceOf(items, sheet.filter.scenario)
                        onClear: () => sheet.filter.scenario = -1
                        onChosen: item => sheet.filter.scenario = item.value
                    }
                    DropdownField {
                        labelKey: "despatch_type"
                        items: DespatchPages.typeChoices
                        itemText: item => qsTr(item.key)
                        selectedValue: sheet.choiceOf(items, sheet.filter.type)
                        onClear: () => sheet.filter.type = -1
                        onChosen: item => sheet.filter.type = item.value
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
                    selectedValue: sheet.choiceOf(items, sheet.filter.status)
                    onClear: () => sheet.filter.status = -1
                    onChosen: item => sheet.filter.status = item.value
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
                startText: sheet.filter.startText()
                endText: sheet.filter.endText()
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
