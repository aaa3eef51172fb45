/*
 * Holds the current company's cash accounts and replaces them when a load is answered. A load
 * takes the company id and the show-disabled flag at its start, and the setters signal only on a
 * real change, so a reload with an equal list stays silent. Leaving the company empties the list
 * but keeps the flag.
 */
#include "features/finance/accounts/CashStore.h"

#include "api/rest/CashAccountApi.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

CashStore::CashStore(ApiClient &api, const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_companies(companies)
{
    connect(&companies, &CompanyStore::companyLeft, this, &CashStore::forgetCompanyData);
}

std::optional<api::CashAccountDto> CashStore::defaultCashAccount() const
{
    if (m_accounts.empty())
        return std::nullopt;
    return m_accounts[0];
}

void CashStore::setCashAccountList(api::List<api::CashAccountDto> list)
{
    if (m_accounts == list)
        return;
    // Stored before the signal, because listeners rebuild their rows from cashAccountList() while
    // it is sent.
    m_accounts = std::move(list);
    emit cashAccountListChanged();
}

void CashStore::setShowDisabled(bool value)
{
    if (m_showDisabled == value)
        return;
    m_showDisabled = value;
    emit showDisabledChanged();
}

QCoro::Task<> CashStore::getCashAccountList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setCashAccountList({});
        co_return;
    }
    QPointer<CashStore> self(this);
    // The callers show a failure; it passes on as it came.
    const auto answer = co_await withLoading(
        m_api.group<CashAccountApi>().getCashAccounts(m_showDisabled, companyId));
    // Null once the store was destroyed during the wait; the answer is then dropped. An answer
    // without data empties the list.
    if (self)
        setCashAccountList(answer.data
                               ? answer.data->data().value_or(api::List<api::CashAccountDto>())
                               : api::List<api::CashAccountDto>());
}

} // namespace brantel
