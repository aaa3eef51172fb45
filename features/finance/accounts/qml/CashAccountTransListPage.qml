import QtQuick
import Brantel.Finance

// A cash account's movements.
AccountTransListLayout {
    objectName: "CashAccountTransListPage"
    statement: CashAccountTransactions
    boldBalance: true
}
