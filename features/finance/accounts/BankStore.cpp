/*
 * Keeps the bank, branch and account lists of the current company and tells observers when one of
 * them really changes. A load reads the company id and the matching show-disabled flag, awaits the
 * backend and hands the result to a setter; the setters share one write helper. Setting a flag or
 * the selected bank loads nothing by itself, so set it first and then call the load that reads it.
 * Leaving the company empties the lists and the selection.
 */
#include "features/finance/accounts/BankStore.h"

#include "api/rest/BankAccountApi.h"
#include "api/rest/BankApi.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

namespace {

// Writes a value and tells the observers only when it changed.
template<typename T, typename Signal>
void write(BankStore *store, T &field, T value, Signal changed)
{
    if (field == value)
        return;
    // Stored before the signal goes out, so a slot that reads the getter already sees the new
    // value.
    field = std::move(value);
    emit(store->*changed)();
}

} // namespace

BankStore::BankStore(ApiClient &api, MessageStore &messages, const CompanyStore &companies,
                     QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companies(companies)
{
    connect(&companies, &CompanyStore::companyLeft, this, &BankStore::forgetCompanyData);
}

void BankStore::forgetCompanyData()
{
    // The three show-disabled flags are not touched and carry over to the next company. Each
    // setter signals for itself, and only if it had something to drop.
    setSelectedBank(std::nullopt);
    setBankList({});
    setBankBranchList({});
    setBankAccountList({});
}

std::optional<api::BankAccountDto> BankStore::defaultBankAccount() const
{
    // Guards the index below, since an empty list has no element 0.
    if (m_accounts.empty())
        return std::nullopt;
    return m_accounts[0];
}

void BankStore::setBankList(api::List<api::BankDto> list)
{
    write(this, m_banks, std::move(list), &BankStore::bankListChanged);
}

void BankStore::setBankBranchList(api::List<api::BankBranchDto> list)
{
    write(this, m_branches, std::move(list), &BankStore::bankBranchListChanged);
}

void BankStore::setBankAccountList(api::List<api::BankAccountDto> list)
{
    write(this, m_accounts, std::move(list), &BankStore::bankAccountListChanged);
}

void BankStore::setBankShowDisabled(bool value)
{
    write(this, m_bankShowDisabled, value, &BankStore::bankShowDisabledChanged);
}

void BankStore::setBankBranchShowDisabled(bool value)
{
    write(this, m_branchShowDisabled, value, &BankStore::bankBranchShowDisabledChanged);
}

void BankStore::setBankAccountShowDisabled(bool value)
{
    write(this, m_accountShowDisabled, value, &BankStore::bankAccountShowDisabledChanged);
}

void BankStore::setSelectedBank(std::optional<api::BankDto> bank)
{
    write(this, m_selectedBank, std::move(bank), &BankStore::selectedBankChanged);
}

QCoro::Task<> BankStore::getBankList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setBankList({});
        co_return;
    }
    // The store may be destroyed while the request is under way; the QPointer then turns null and
    // the answer is dropped instead of written through a dangling this.
    QPointer<BankStore> self(this);
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<BankApi>().getBanks(m_bankShowDisabled, companyId)));
    // An answer without data and data without a list both end as an empty list, which replaces the
    // old one. A failure passed on by the await above skips this step, so the old list stays.
    if (self)
        setBankList(answer.data ? answer.data->data().value_or(api::List<api::BankDto>())
                                : api::List<api::BankDto>());
}

QCoro::Task<> BankStore::getBankBranchList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setBankBranchList({});
        co_return;
    }
    // A selected bank that has no id counts like no selection: either way the filter goes out
    // empty.
    const std::optional<std::string> bankId = m_selectedBank ? m_selectedBank->id() : std::nullopt;
    QPointer<BankStore> self(this);
    const auto answer = co_await showOnFailure(m_messages,
                                               withLoading(m_api.group<BankApi>().getBankBranches(
                                                   m_branchShowDisabled, bankId, companyId)));
    if (self)
        setBankBranchList(answer.data
                              ? answer.data->data().value_or(api::List<api::BankBranchDto>())
                              : api::List<api::BankBranchDto>());
}

QCoro::Task<> BankStore::getBankAccountList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setBankAccountList({});
        co_return;
    }
    QPointer<BankStore> self(this);
    // getBankAccounts takes the company first and the flag second, the other way round from
    // getBanks.
    const auto answer
        = co_await showOnFailure(m_messages,
                                 withLoading(m_api.group<BankAccountApi>().getBankAccounts(
                                     companyId, m_accountShowDisabled)));
    if (self)
        setBankAccountList(answer.data
                               ? answer.data->data().value_or(api::List<api::BankAccountDto>())
                               : api::List<api::BankAccountDto>());
}

} // namespace brantel
