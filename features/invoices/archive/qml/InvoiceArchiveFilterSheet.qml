import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The archive list's filters: the search text, scenario and type are kept as they are chosen;
// "apply" makes the two dates the list's own range and loads it from its first page.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "InvoiceArchiveFilterSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "invoice_archive_filter" }

    function itemWith(items, value) {
        for (const item of items)
            if (item.value === value)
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
            horizontalAlignment: Text.AlignHCenter
            key: "invoice_archive"
            font.weight: Font.DemiBold
        }
        AppForm {
            helper: form
            width: parent.width
            AppTextField {
                objectName: "archiveSearch"
                width: parent.width
                labelKey: "filter_search_title"
                initialValue: InvoiceArchive.criteriaStr
                onChanged: value => InvoiceArchive.criteriaStr = value || ""
            }
            FieldRow {
                spacing: AppTheme.spaceM
                DropdownField {
                    objectName: "archiveScenario"
                    labelKey: "invoice_scenarios"
                    items: InvoiceArchive.scenarioOptions()
                    itemText: item => item.name
                    selectedValue: sheet.itemWith(items, InvoiceArchive.scenario)
                    onClear: () => InvoiceArchive.setScenario(undefined)
                    onChosen: item => InvoiceArchive.setScenario(item.value)
                }
                DropdownField {
                    objectName: "archiveType"
                    labelKey: "invoice_type"
                    items: InvoiceArchive.typeOptions()
                    itemText: item => item.name
                    selectedValue: sheet.itemWith(items, InvoiceArchive.type)
                    onClear: () => InvoiceArchive.setType(undefined)
                    onChosen: item => InvoiceArchive.setType(item.value)
                }
            }
        }
        TranslatedText {
            width: parent.width
            key: "filter_invoice_scenario_type"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        DateRangeFields {
            id: dates
            objectName: "archiveDates"
            width: parent.width
            spanDays: 30
            startText: InvoiceArchive.filterStartText()
            endText: InvoiceArchive.filterEndText()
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
                objectName: "archiveFilterCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "archiveFilterApply"
                key: "apply"
                onClicked: InvoiceArchive.applyFilter(dates.startText, dates.endText)
            }
        }
    }
}
