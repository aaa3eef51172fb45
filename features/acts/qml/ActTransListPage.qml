import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// One act's account statement: the act and the filter and export buttons, the currency and
// the remaining balance, the date range, the currency and period chips, and the grid of its
// transactions with the totals of the debt and payment columns.
ListPageScaffold {
    id: page
    objectName: "ActTransListPage"

    Component {
        id: filterSheet
        ActTransFilterSheet {}
    }
    Component {
        id: exportOptions
        OptionsSheet {
            titleKey: "other"
            tiles: [
                { labelKey: "export_excel", glyph: Icons.glyph("file_upload"),
                  onPressed: () => ActTransactions.exportExcel() },
                { labelKey: "export_pdf", glyph: Icons.glyph("picture_as_pdf"),
                  onPressed: () => {
                      if (!ActTransactions.exportPdf())
                          Modals.openSheet(currencyChecker)
                  } }
            ]
        }
    }
    Component {
        id: currencyChecker
        CurrencyCheckerSheet {
            selectedCurrency: ActTransactions.currencyFilter
            currencies: ActTransactions.currencies
            allCurrenciesAction: () => ActTransactions.shareLink(false)
            selectedCurrencyAction: () => ActTransactions.shareLink(true)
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
            height: Math.max(titleColumn.implicitHeight, buttons.height)
            Column {
                id: titleColumn
                width: parent.width - buttons.width
                TranslatedText {
                    width: parent.width
                    key: "act_transactions"
                    elide: Text.ElideRight
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    objectName: "actTransActName"
                    width: parent.width
                    text: ActTransactions.actName
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                AppIconButton {
                    objectName: "actTransFilterButton"
                    glyph: Icons.glyph("filter_list")
                    color: AppTheme.badge
                    onClicked: Modals.openSheet(filterSheet)
                }
                AppIconButton {
                    objectName: "actTransExportButton"
                    glyph: Icons.glyph("file_upload")
                    rotation: 90
                    Accessible.name: "export"
                    onClicked: Modals.openSheet(exportOptions)
                }
            }
        }
        Item {
            id: balanceLine
            // The remaining balance moves under the currency when the two do not fit side by
            // side, so that neither is cut off.
            readonly property bool stacked: currencyLine.implicitWidth + totalText.implicitWidth
                                            + AppTheme.spaceS > width
            width: parent.width
            height: stacked ? currencyLine.implicitHeight + totalText.implicitHeight
                            : Math.max(currencyLine.implicitHeight, totalText.implicitHeight)
            Text {
                id: currencyLine
                objectName: "actTransCurrency"
                text: ActTransactions.currencyText
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
            }
            Text {
                id: totalText
                objectName: "actTransTotal"
                anchors.right: parent.right
                y: balanceLine.stacked ? currencyLine.implicitHeight : 0
                width: Math.min(implicitWidth, parent.width)
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: ActTransactions.totalText
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
        }
        Text {
            objectName: "actTransRange"
            width: parent.width
            text: qsTr("date_between") + " " + ActTransactions.rangeStartText + " - "
                  + ActTransactions.rangeEndText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Row {
            anchors.right: parent.right
            spacing: AppTheme.spaceS
            CurrencyFilterSelector {
                visible: ActTransactions.hasMultipleBalance
                selected: ActTransactions.currencyFilter
                currencies: ActTransactions.currencies
                onChanged: currency => ActTransactions.selectCurrency(currency)
            }
            DateRangeFilterSelector {
                selectedType: ActTransactions.dateFilter
                onChanged: type => ActTransactions.selectDateFilter(type)
                onRemoved: ActTransactions.selectDateFilter(0)
            }
        }
    }
    TransactionsDataGrid {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        x: AppTheme.spaceS
        width: parent.width - 2 * x
        source: ActTransactions.grid
    }
}
