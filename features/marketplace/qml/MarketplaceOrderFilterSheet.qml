import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The order list's filter: each choice is written into the filter at once and counts from the
// next load; "apply" takes the two dates as the list's own range and loads the first page.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "MarketplaceOrderFilterSheet"
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL, sheet.windowHeight * 0.9)

    function apply() {
        MarketplaceOrderViewModel.applyFilterSheet(dates.startText, dates.endText)
    }

    component Choice: Item {
        id: choice
        property string name
        property bool ticked: false
        property var onToggle: null
        property Component label: null
        width: parent ? parent.width / 2 : 0
        height: AppTheme.controlHeight
        TapArea {
            objectName: choice.name
            anchors.fill: parent
            onTapped: if (choice.onToggle) choice.onToggle(!choice.ticked)
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: AppTheme.spaceXs
            AppIconButton {
                objectName: choice.name + "_tick"
                anchors.verticalCenter: parent.verticalCenter
                unthrottled: true
                glyph: choice.ticked ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
                color: choice.ticked ? AppTheme.primary : AppTheme.inactive
                onClicked: if (choice.onToggle) choice.onToggle(!choice.ticked)
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: choice.label
            }
        }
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
                key: "order_list"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            AppTextField {
                objectName: "orderFilterSearch"
                width: parent.width
                labelKey: "filter_search_title"
                initialValue: MarketplaceOrderViewModel.filterSearchText
                onChanged: value => MarketplaceOrderViewModel.setFilterSearchText(value || "")
            }
            Row {
                width: parent.width
                Choice {
                    name: "orderFilterTrendyol"
                    ticked: MarketplaceOrderViewModel.filterTrendyol
                    onToggle: value => MarketplaceOrderViewModel.setFilterTrendyol(value)
                    label: Component { MarketplaceLogo { name: "trendyol" } }
                }
                Choice {
                    name: "orderFilterHepsiburada"
                    ticked: MarketplaceOrderViewModel.filterHepsiBurada
                    onToggle: value => MarketplaceOrderViewModel.setFilterHepsiBurada(value)
                    label: Component { MarketplaceLogo { name: "hepsiburada" } }
                }
            }
            TranslatedText {
                width: parent.width
                key: "filter_marketplace_type"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Row {
                width: parent.width
                Choice {
                    name: "orderFilterInvoiced"
                    ticked: MarketplaceOrderViewModel.filterInvoiced
                    onToggle: value => MarketplaceOrderViewModel.setFilterInvoiced(value)
                    label: Component { TranslatedText { key: "filter_isInvoiced" } }
                }
                Choice {
                    name: "orderFilterNotInvoiced"
                    ticked: MarketplaceOrderViewModel.filterNotInvoiced
                    onToggle: value => MarketplaceOrderViewModel.setFilterNotInvoiced(value)
                    label: Component { TranslatedText { key: "filter_isNotInvoiced" } }
                }
            }
            Row {
                spacing: AppTheme.spaceXs
                AppIconButton {
                    objectName: "orderFilterByProvider"
                    anchors.verticalCenter: parent.verticalCenter
                    unthrottled: true
                    glyph: MarketplaceOrderViewModel.filterByProvider ? Icons.glyph("check_box")
                                                                     : Icons.glyph("check_box_outline_blank")
                    color: MarketplaceOrderViewModel.filterByProvider ? AppTheme.primary
                                                                     : AppTheme.inactive
                    onClicked: MarketplaceOrderViewModel.setFilterByProvider(
                                   !MarketplaceOrderViewModel.filterByProvider)
                }
                TranslatedText {
                    anchors.verticalCenter: parent.verticalCenter
                    key: "invoiced_by_supplier"
                }
            }
            DateRangeFields {
                id: dates
                objectName: "orderFilterDates"
                width: parent.width
                startText: MarketplaceOrderViewModel.filterStartText
                endText: MarketplaceOrderViewModel.filterEndText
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
                    objectName: "orderFilterCancel"
                    variant: AppButton.Outlined
                    key: "cancel"
                    onClicked: Modals.closeTop()
                }
                AppButton {
                    id: mainButton
                    objectName: "orderFilterApply"
                    key: "apply"
                    onClicked: sheet.apply()
                }
            }
        }
    }
}
