/*
 * Opens a bank's branch list and the branch form, and sends new, edited and toggled branches to
 * the backend. The bank selected in the shared BankStore links the calls: openBankBranchList sets
 * it, the branch list is loaded for it, and addBankBranch reads it back when saving.
 * m_updateBranch decides between update and create, while m_builder and m_form carry the draft to
 * the page and back. Form saves and toggles have separate gates, m_saving and m_toggling.
 */
#include "features/finance/accounts/BankBranchViewModel.h"

#include "api/records/finance/BankBranchUpdateDto.h"
#include "api/rest/BankApi.h"
#include "features/company/CompanyStore.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/accounts/BankStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

BankBranchViewModel::BankBranchViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                         Navigator &navigator, const CompanyStore &companies,
                                         BankStore &banks, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_banks(banks)
{
}

void BankBranchViewModel::openBankBranchList(const api::BankDto &bank)
{
    // The selection has to be in place before the load starts, because the branches are fetched
    // for the selected bank.
    m_banks.setSelectedBank(bank);
    // Empties the rows of the bank shown before; the page is pushed without waiting for the load
    // and would otherwise show them in the meantime.
    m_banks.setBankBranchList({});
    runInBackground(m_banks.getBankBranchList());
    m_navigator.pushNamed(QStringLiteral("/bank-branch"));
}

// The bank matters only together with a branch id. For a new branch it is ignored and the store's
// selection stays as it is.
void BankBranchViewModel::openFormForBankBranch(const std::optional<api::BankDto> &bank,
                                                std::optional<std::string> branchId)
{
    m_builder = api::BankBranchCreateDtoBuilder();
    m_updateBranch = std::nullopt;
    if (branchId) {
        m_banks.setSelectedBank(bank);
        // A branch that is not in the loaded list leaves m_updateBranch empty, and the form opens
        // blank in add mode.
        m_updateBranch = finance::findById(m_banks.bankBranchList(), *branchId);
        // The name is the one value an update takes from the draft; id and passive flag are read
        // from m_updateBranch when saving.
        if (m_updateBranch)
            m_builder.setName(m_updateBranch->name());
    }
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit updateBankBranchChanged();
    m_navigator.pushNamed(QStringLiteral("/bank-branch-form"));
}

QCoro::Task<> BankBranchViewModel::addBankBranch()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // Used only before the co_await below. It may refer to the store's own selection, which can
    // change while the request is under way, so later code must not rely on it.
    const std::optional<api::BankDto> &bank = m_banks.selectedBank();
    if (!companyId || !bank)
        co_return;
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    m_builder.setCompanyId(*companyId);
    // Company and bank are filled in at saving, as the form's draft starts without them.
    m_builder.setBankId(bank->id());
    co_await finance::sendForm(
        this, std::move(saving), m_form, m_messages, m_navigator,
        m_api.group<BankApi>().createBankBranch(m_builder.build()),
        [this] { return m_banks.getBankBranchList(); }, "bank_branch_add_success");
}

QCoro::Task<> BankBranchViewModel::saveBankBranch()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // No bank is needed here: the update names the branch by its id and carries no bank, so an
    // edit does not move a branch to another one.
    if (!companyId || !m_updateBranch)
        co_return;
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    // The passive flag is repeated from the edited branch, so renaming a passive branch does not
    // make it active.
    const api::BankBranchUpdateDto body = api::BankBranchUpdateDtoBuilder()
                                              .setId(m_updateBranch->id())
                                              .setCompanyId(*companyId)
                                              .setName(m_builder.name())
                                              .setDisabled(m_updateBranch->disabled())
                                              .build();
    co_await finance::sendForm(
        this, std::move(saving), m_form, m_messages, m_navigator,
        m_api.group<BankApi>().updateBankBranch(body),
        [this] { return m_banks.getBankBranchList(); }, "bank_branch_update_success");
}

QCoro::Task<> BankBranchViewModel::toggleActivePassiveForBankBranch(std::string branchId)
{
    // Held by value, so the fields read below do not depend on the list staying unchanged during
    // the send.
    const std::optional<api::BankBranchDto> branch
        = finance::findById(m_banks.bankBranchList(), branchId);
    if (!branch)
        co_return;
    // An absent flag is read as active, so the first toggle of such a branch makes it passive.
    const bool disabled = !branch->disabled().value_or(false);
    const api::BankBranchUpdateDto body = api::BankBranchUpdateDtoBuilder()
                                              .setId(branch->id())
                                              .setCompanyId(branch->companyId())
                                              .setName(branch->name())
                                              .setDisabled(disabled)
                                              .build();
    // Named first: a lambda made inside the co_await expression is destroyed twice by GCC 12.
    std::function<void()> done = [this, id = branch->id(), disabled] {
        // The id and the new flag are captured by value, as this can run after the request has
        // been answered; the list itself is fetched fresh at that point.
        m_banks.setBankBranchList(finance::withDisabled(m_banks.bankBranchList(), id, disabled));
    };
    co_await finance::sendToggle(
        this, m_messages, m_modals, m_api.group<BankApi>().updateBankBranch(body),
        [this] { return m_banks.getBankBranchList(); }, "bank_branch_set_", disabled,
        std::move(done));
}

void BankBranchViewModel::openBranchesOf(const QString &bankId)
{
    // Looked up into a copy before the sheet closes. An unknown id still closes the sheet but
    // opens no page.
    const std::optional<api::BankDto> bank
        = finance::findById(m_banks.bankList(), bankId.toStdString());
    closeTopModal(m_modals);
    if (bank)
        openBankBranchList(*bank);
}

void BankBranchViewModel::openAddForm()
{
    // With no branch id the bank passed here is not applied; the new branch goes to whichever bank
    // is selected when it is saved.
    openFormForBankBranch(m_banks.selectedBank());
}

void BankBranchViewModel::openEditForm(const QString &branchId)
{
    closeTopModal(m_modals);
    // Passes the store's own selection back, so editing a branch keeps the same bank selected.
    openFormForBankBranch(m_banks.selectedBank(), branchId.toStdString());
}

void BankBranchViewModel::submitForBankBranch()
{
    runAction(m_messages, bankBranchIsUpdate() ? saveBankBranch() : addBankBranch());
}

void BankBranchViewModel::toggleActivePassive(const QString &branchId)
{
    // One toggle at a time: a second tap while it is sent sends nothing.
    runOnce(m_toggling, m_messages,
            [this, id = branchId.toStdString()] { return toggleActivePassiveForBankBranch(id); });
}

void BankBranchViewModel::forgetCompanyData()
{
    // Clears just the form's side. The selected bank and the branch list belong to the store and
    // are not touched here.
    m_builder = api::BankBranchCreateDtoBuilder();
    m_updateBranch = std::nullopt;
    m_saving.reopen();
    m_form.load(m_builder);
    emit updateBankBranchChanged();
}

} // namespace brantel
