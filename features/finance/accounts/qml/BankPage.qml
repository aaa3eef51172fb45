import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The company's banks: a row's sheet opens its branches, edits it or makes it passive or
// active again.
ListPageScaffold {
    objectName: "BankPage"
    addLabel: "add_bank"
    onAdd: () => Banks.openAddForm()
    firstLoadStart: ListPageScaffold.NoLoad
    Component.onDestruction: BankLists.bankPageClosed()

    BankRecordList {
        anchors.fill: parent
        rowName: "bankRow"
        model: BankLists.banks
        showDisabled: BankLists.bankShowDisabled
        onFlipShowDisabled: () => BankLists.flipBankShowDisabled()
        onRefresh: () => BankLists.loadBanks()
        run: ({
            branches: id => BankBranches.openBranchesOf(id),
            edit: id => Banks.openEditForm(id),
            toggle: id => Banks.toggleActivePassive(id)
        })
        header: Component {
            TranslatedText {
                key: "banks"
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
        }
    }
}
