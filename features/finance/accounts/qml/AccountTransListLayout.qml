import QtQuick
import Brantel.Shell
import Brantel.Kit

// One account's movements in the chosen range, as a grid, under the account's currency and the
// balance the statement reports; the date chip and the filter sheet change the range and load
// the statement again, and the export sheet shares its extract. `statement` is
// CashAccountTransactions or BankAccountTransactions.
Rectangle {
    id: page
    property var statement
    // The cash statement's balance line stands out.
    property bool boldBalance: false
    color: AppTheme.surface

    // One more load once the page has slid in.
    PreciseTimer {
        running: true
        interval: 500
        onTriggered: page.statement.reload()
    }
    Component {
        id: filterSheet
        AccountTransFilterSheet { statement: page.statement }
    }
    Component {
        id: exportSheet
        OptionsSheet {
            titleKey: "other"
            tiles: [{ labelKey: "export_pdf", glyph: Icons.glyph("picture_as_pdf"),
                      onPressed: () => page.statement.shareExtract() }]
        }
    }

    AppTopBar {
        id: topBar
        width: parent.width
    }
    Column {
        id: header
        anchors.top: topBar.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        bottomPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, tools.implicitHeight)
            Column {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - tools.width
                TranslatedText {
                    width: parent.width
                    key: "account_transactions"
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    objectName: "accountTransName"
                    width: parent.width
                    text: page.statement.accountName
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
            }
            Row {
                id: tools
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                AppIconButton {
                    objectName: "accountTransFilterButton"
                    glyph: Icons.glyph("filter_alt")
                    onClicked: Modals.openSheet(filterSheet)
                }
                AppIconButton {
                    objectName: "accountTransExportButton"
                    glyph: Icons.glyph("file_upload")
                    onClicked: Modals.openSheet(exportSheet)
                }
            }
        }
        Item {
            width: parent.width
            height: Math.max(currencyLine.implicitHeight, balanceLine.implicitHeight)
            Text {
                id: currencyLine
                objectName: "accountTransCurrency"
                width: parent.width - balanceLine.implicitWidth - AppTheme.spaceS
                text: qsTr("currency") + ": " + page.statement.currencyName
                elide: Text.ElideRight
                color: AppTheme.ink
            }
            Text {
                id: balanceLine
                objectName: "accountTransBalance"
                anchors.right: parent.right
                text: qsTr("total_acc_balance") + " " + page.statement.balanceText + "  "
                      + page.statement.currencySymbol
                color: AppTheme.ink
                font.weight: page.boldBalance ? Font.Bold : Font.Normal
            }
        }
        Text {
            objectName: "accountTransRange"
            width: parent.width
            text: page.statement.rangeText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        DateRangeFilterSelector {
            anchors.right: parent.right
            selectedType: page.statement.dateFilterType
            onChanged: type => page.statement.chooseDateRange(type)
            onRemoved: page.statement.chooseDateRange(0)
        }
    }
    TransactionsDataGrid {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        x: AppTheme.spaceS
        width: parent.width - 2 * x
        source: page.statement.grid
    }
}
