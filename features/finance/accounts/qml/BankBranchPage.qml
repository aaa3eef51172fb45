import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The branches of the bank chosen on the bank page: a row's sheet edits it or makes it
// passive or active again.
ListPageScaffold {
    objectName: "BankBranchPage"
    firstLoadStart: ListPageScaffold.NoLoad
    addLabel: "add_bank_branch"
    onAdd: () => BankBranches.openAddForm()
    Component.onDestruction: BankLists.branchPageClosed()

    BankRecordList {
        anchors.fill: parent
        rowName: "branchRow"
        model: BankLists.branches
        showDisabled: BankLists.branchShowDisabled
        onFlipShowDisabled: () => BankLists.flipBranchShowDisabled()
        onRefresh: () => BankLists.loadBranches()
        run: ({
            edit: id => BankBranches.openEditForm(id),
            toggle: id => BankBranches.toggleActivePassive(id)
        })
        header: Component {
            Column {
                TranslatedText {
                    key: "branches"
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    objectName: "selectedBankName"
                    text: BankLists.selectedBankName
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
            }
        }
    }
}
