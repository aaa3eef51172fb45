/*
 * Fills the bank-account form from a listed account or from defaults, then turns its contents into
 * a create or an update request. openFormForBankAccount settles the mode: m_updateAccount holds a
 * copy of the account being edited or is empty for a new one, and submitForBankAccount picks the
 * save from that alone. The draft sits in m_builder, is loaded into m_form on opening and written
 * back just before sending. Both saves must get a hold from m_saving before they touch the draft.
 * The active/passive toggle works from the listed record and leaves form and draft alone.
 */
#include "features/finance/accounts/BankAccountViewModel.h"

#include "api/records/finance/BankAccountUpdateDto.h"
#include "api/rest/BankAccountApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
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

BankAccountViewModel::BankAccountViewModel(ApiClient &api, MessageStore &messages,
                                           ModalStack &modals, Navigator &navigator,
                                           DefinitionStore &definitions,
                                           const CompanyStore &companies, BankStore &banks,
                                           QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_definitions(definitions)
    , m_companies(companies)
    , m_banks(banks)
{
}

// Resets the draft first, then refills it for the mode found. An id that is not in the store's
// account list leaves m_updateAccount empty, so the form then opens as for a new account.
void BankAccountViewModel::openFormForBankAccount(std::optional<std::string> accountId)
{
    m_builder = api::BankAccountCreateDtoBuilder();
    m_builder.setType(api::BankAccountTypes::Draw);
    m_updateAccount = std::nullopt;
    // The pickers: the currencies, and the branches of every bank.
    runInBackground(m_definitions.getCurrencies());
    // Cleared before the load below starts: a bank still selected from the branch page would
    // narrow the picker to that bank's branches.
    m_banks.setSelectedBank(std::nullopt);
    runInBackground(m_banks.getBankBranchList());
    if (accountId)
        m_updateAccount = finance::findById(m_banks.bankAccountList(), *accountId);
    if (m_updateAccount) {
        // A fresh builder drops the Draw default set above, so the draft holds the edited
        // account's values and nothing else.
        m_builder = api::BankAccountCreateDtoBuilder();
        m_builder.setCompanyId(m_updateAccount->companyId())
            .setBankBranchId(m_updateAccount->bankBranchId())
            .setAccountNumber(m_updateAccount->accountNumber())
            .setIban(m_updateAccount->iban())
            .setSwiftNo(m_updateAccount->swiftNo())
            .setType(m_updateAccount->type())
            .setCurrencyId(m_updateAccount->currencyId());
    } else if (m_defaultCurrency) {
        // Asked at each opening, so a default that changed since the last form is picked up. An
        // edited account never gets here and keeps its own currency; without the hook the draft
        // starts with none.
        m_builder.setCurrencyId(m_defaultCurrency());
    }
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    // The draft is complete by now, so the page pushed below opens on a filled form.
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit updateBankAccountChanged();
    m_navigator.pushNamed(QStringLiteral("/bank-account-form"));
}

QCoro::Task<> BankAccountViewModel::addBankAccount()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // Taken after the company check, so that early return holds nothing. An empty hold ends the
    // save before the draft is changed or a request is built.
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    // A draft for a new account carries no company until now; it gets the one current at saving,
    // not the one current when the form opened.
    m_builder.setCompanyId(*companyId);
    co_await finance::sendForm(
        this, std::move(saving), m_form, m_messages, m_navigator,
        m_api.group<BankAccountApi>().createBankAccount(m_builder.build()),
        [this] { return m_banks.getBankAccountList(); }, "bank_account_add_success");
}

QCoro::Task<> BankAccountViewModel::saveBankAccount()
{
    // An update needs both a current company and the account being edited, since the id and the
    // passive flag come from m_updateAccount and not from the form.
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !m_updateAccount)
        co_return;
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    // The kind and currency stay the account's: the update carries neither.
    const api::BankAccountUpdateDto body = api::BankAccountUpdateDtoBuilder()
                                               .setCompanyId(*companyId)
                                               .setBankBranchId(m_builder.bankBranchId())
                                               .setAccountNumber(m_builder.accountNumber())
                                               .setIban(m_builder.iban())
                                               .setSwiftNo(m_builder.swiftNo())
                                               .setId(m_updateAccount->id())
                                               .setDisabled(m_updateAccount->disabled())
                                               .build();
    // The flag was sent back as it stood, so editing a passive account keeps it passive. The hold
    // moves into the send together with the request.
    co_await finance::sendForm(
        this, std::move(saving), m_form, m_messages, m_navigator,
        m_api.group<BankAccountApi>().updateBankAccount(body),
        [this] { return m_banks.getBankAccountList(); }, "bank_account_update_success");
}

QCoro::Task<> BankAccountViewModel::toggleActivePassiveForBankAccount(std::string accountId)
{
    // A copy kept in the coroutine frame: the store may replace its list while the request is
    // under way.
    const std::optional<api::BankAccountDto> account
        = finance::findById(m_banks.bankAccountList(), accountId);
    if (!account)
        co_return;
    // A missing flag counts as active: no value or false becomes true, true becomes false.
    const bool disabled = !account->disabled().value_or(false);
    // The update carries the account's other fields too, so the listed values go back unchanged
    // beside the new flag. The company is the account's own here, where the form save uses the
    // current one.
    const api::BankAccountUpdateDto body = api::BankAccountUpdateDtoBuilder()
                                               .setCompanyId(account->companyId())
                                               .setBankBranchId(account->bankBranchId())
                                               .setAccountNumber(account->accountNumber())
                                               .setIban(account->iban())
                                               .setSwiftNo(account->swiftNo())
                                               .setId(account->id())
                                               .setDisabled(disabled)
                                               .build();
    // Named first: a lambda made inside the co_await expression is destroyed twice by GCC 12.
    std::function<void()> done = [this, id = account->id(), disabled] {
        // Reads the list when it runs, not when it is made, so it works on the rows the store
        // holds by then.
        m_banks.setBankAccountList(finance::withDisabled(m_banks.bankAccountList(), id, disabled));
    };
    co_await finance::sendToggle(
        this, m_messages, m_modals, m_api.group<BankAccountApi>().updateBankAccount(body),
        [this] { return m_banks.getBankAccountList(); }, "bank_account_set_", disabled,
        std::move(done));
}

void BankAccountViewModel::openEditForm(const QString &accountId)
{
    closeTopModal(m_modals);
    openFormForBankAccount(accountId.toStdString());
}

void BankAccountViewModel::submitForBankAccount()
{
    // The mode is read at the moment of submitting, and just the chosen coroutine is created.
    runAction(m_messages, bankAccountIsUpdate() ? saveBankAccount() : addBankAccount());
}

void BankAccountViewModel::toggleActivePassive(const QString &accountId)
{
    // One toggle at a time: a second tap while it is sent sends nothing.
    runOnce(m_toggling, m_messages,
            [this, id = accountId.toStdString()] { return toggleActivePassiveForBankAccount(id); });
}

void BankAccountViewModel::forgetCompanyData()
{
    // Left fully empty, without the Draw default, which returns at the next opening.
    m_builder = api::BankAccountCreateDtoBuilder();
    m_updateAccount = std::nullopt;
    m_saving.reopen();
    m_form.load(m_builder);
    // bankAccountIsUpdate is false from here on, and bound pages learn it through this signal.
    emit updateBankAccountChanged();
}

} // namespace brantel
