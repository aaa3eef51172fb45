import QtQuick
import Brantel.Shell
import Brantel.Kit

// One account's movements in the chosen range, as a grid; the date chip changes the range and
// loads the statement again. `statement` is CashAccountTransactions or BankAccountTransactions.
Rectangle {
    id: page
    property var statement
    color: AppTheme.surface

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
