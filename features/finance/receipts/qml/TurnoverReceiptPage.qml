import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts
import Brantel.Finance

// The turnover receipts of one act, bank account or cash account in one currency and span: the
// filter sheet, the currency and date chips, the rows with their sheets, and the add button.
ListPageScaffold {
    id: page
    objectName: "TurnoverReceiptPage"
    readonly property var vm: TurnoverReceipts
    addLabel: "add_turnover_receipt"
    onAdd: () => page.vm.newReceipt()
    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: page.vm.load()

    Component {
        id: filterSheet
        TurnoverReceiptFilterSheet { viewModel: page.vm }
    }
    Component {
        id: rowSheet
        OptionsSheet {
            id: sheet
            objectName: "turnoverRowSheet"
            required property var row
            header: Component {
                TurnoverReceiptRow { width: sheet.width; row: sheet.row }
            }
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: () => page.vm.runRowAction(entry.action, sheet.row.id)
            }))
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(titles.implicitHeight, filterButton.height)
            Column {
                id: titles
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - filterButton.width
                TranslatedText {
                    width: parent.width
                    key: "turnover_receipt_list"
                    elide: Text.ElideRight
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "turnoverOwner"
                    width: parent.width
                    text: page.vm.ownerName
                    elide: Text.ElideRight
                    color: AppTheme.secondaryText
                }
            }
            AppIconButton {
                id: filterButton
                objectName: "turnoverFilterButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("filter_alt")
                color: AppTheme.badge
                onClicked: Modals.openSheet(filterSheet)
            }
        }
        Text {
            objectName: "turnoverRange"
            text: page.vm.rangeText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Row {
            anchors.right: parent.right
            spacing: AppTheme.spaceS
            CurrencyFilterSelector {
                objectName: "turnoverCurrency"
                currencies: page.vm.currencyChoices()
                selected: page.vm.currency
                onChanged: currency => page.vm.chooseCurrency(currency)
            }
            DateRangeFilterSelector {
                objectName: "turnoverDateRange"
                width: implicitWidth
                showYears: true
                selectedType: page.vm.turnoverDateFilter
                onChanged: type => page.vm.selectDateFilter(type)
                onRemoved: page.vm.selectDateFilter(0)
            }
        }
    }
    PagedListView {
        objectName: "turnoverRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        model: page.vm.rows
        onRefresh: () => page.vm.load()
        onLoadMore: page.vm.loadMore()
        delegate: TurnoverReceiptRow {
            required property int index
            objectName: "turnoverRow_" + index
            width: ListView.view.width
            onTap: () => Modals.openSheet(rowSheet, { row: row })
        }
    }
}
