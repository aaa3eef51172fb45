import QtQuick
import Brantel.Shell
import Brantel.Kit

// An invoice list's filters. Search, status, type, scenario, payment chip and the marketplace
// switch are bound to the list's filter fields and written the moment they change; "apply" takes
// the two dates as a chosen range and reloads. `list` is the list's view model.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "InvoiceListFilterSheet"
    required property var list
    property bool income: false
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL, sheet.windowHeight * 0.9)

    FormHelper { id: form; name: "invoice_list_filter" }

    // The first dropdown: the sales list's scenario, the purchase list's status.
    function chooseFirst(value) {
        if (income)
            list.filterScenario = value
        else
            list.filterStatus = value
    }
    function itemWith(items, value) {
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
            width: sheet.width - 2 * x
            spacing: AppTheme.spaceM
            TranslatedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                key: sheet.income ? "income_list" : "expense_list"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            AppForm {
                helper: form
                width: parent.width
                AppTextField {
                    objectName: "filterSearch"
                    width: parent.width
                    labelKey: "filter_search_title"
                    initialValue: sheet.list.filterSearch
                    onChanged: value => sheet.list.filterSearch = value
                }
                FieldRow {
                    spacing: AppTheme.spaceM
                    DropdownField {
                        objectName: sheet.income ? "filterScenario" : "filterStatus"
                        labelKey: sheet.income ? "invoice_scenarios" : "invoice_status"
                        items: sheet.income ? sheet.list.scenarioOptions() : sheet.list.statusOptions()
                        itemText: item => qsTr(item.labelKey)
                        selectedValue: sheet.itemWith(items, sheet.income ? sheet.list.filterScenario
                                                                          : sheet.list.filterStatus)
                        onClear: () => sheet.chooseFirst(null)
                        onChosen: item => sheet.chooseFirst(item.value)
                    }
                    DropdownField {
                        objectName: "filterType"
                        labelKey: "invoice_type"
                        items: sheet.list.typeOptions()
                        itemText: item => qsTr(item.labelKey)
                        selectedValue: sheet.itemWith(items, sheet.list.filterType)
                        onClear: () => sheet.list.filterType = null
                        onChosen: item => sheet.list.filterType = item.value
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
            DropdownField {
                objectName: "filterStatus"
                visible: sheet.income
                width: parent.width
                labelKey: "invoice_status"
                items: sheet.list.statusOptions()
                itemText: item => qsTr(item.labelKey)
                selectedValue: sheet.itemWith(items, sheet.list.filterStatus)
                onClear: () => sheet.list.filterStatus = null
                onChosen: item => sheet.list.filterStatus = item.value
            }
            TranslatedText {
                visible: sheet.income
                width: parent.width
                key: "filter_invoice_status"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            SpacedWrap {
                objectName: "paymentChips"
                width: parent.width
                Repeater {
                    model: sheet.income ? ["got_money", "didnt_get_money", "got_money_partially"]
                                        : ["paid", "unpaid", "partially_paid"]
                    delegate: AppButton {
                        required property int index
                        required property string modelData
                        objectName: "paymentChip_" + index
                        key: modelData
                        variant: sheet.list.filterPaymentStatus === index ? AppButton.Filled
                                                                          : AppButton.Outlined
                        onClicked: sheet.list.filterPaymentStatus
                                   = sheet.list.filterPaymentStatus === index ? null : index
                    }
                }
            }
            TranslatedText {
                width: parent.width
                key: "filter_paid_status"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            LabeledSwitchTile {
                objectName: "filterMarketplace"
                visible: sheet.income
                width: parent.width
                labelKey: "marketplace_invoices"
                value: sheet.list.filterMarketplace
                onChanged: value => sheet.list.filterMarketplace = value
            }
            TranslatedText {
                visible: sheet.income
                width: parent.width
                key: "filter_marketplace_status"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            DateRangeFields {
                id: dates
                objectName: "filterDates"
                width: parent.width
                startText: sheet.list.filterStartText
                endText: sheet.list.filterEndText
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
                    objectName: "filterCancel"
                    variant: AppButton.Outlined
                    key: "cancel"
                    onClicked: Modals.backStep()
                }
                AppButton {
                    id: mainButton
                    objectName: "filterApply"
                    key: "apply"
                    onClicked: {
                        sheet.list.applyFilter(dates.startText, dates.endText)
                        // The common back step: a message still showing is closed first.
                        Modals.backStep()
                    }
                }
            }
        }
    }
}
