import QtQuick
import Brantel.Finance

// A bank account's movements.
AccountTransListLayout {
    objectName: "BankAccountTransListPage"
    statement: BankAccountTransactions
}
