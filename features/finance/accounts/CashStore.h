#pragma once

#include "api/records/finance/CashAccountDto.h"
#include "api/serialization/List.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class CompanyStore;

// The current company's cash accounts as last loaded, with the show-disabled flag they are
// loaded with. It loads only when asked, behind the loading overlay; a failed load shows
// nothing here and passes the failure on, the list kept.
class CashStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showDisabled READ showDisabled WRITE setShowDisabled NOTIFY showDisabledChanged)
public:
    CashStore(ApiClient &api, const CompanyStore &companies, QObject *parent = nullptr);

    const api::List<api::CashAccountDto> &cashAccountList() const { return m_accounts; }
    bool showDisabled() const { return m_showDisabled; }
    // The first account of the last loaded list, in the backend's order: no setting of its own.
    std::optional<api::CashAccountDto> defaultCashAccount() const;

    void setCashAccountList(api::List<api::CashAccountDto> list);
    void setShowDisabled(bool value);
    // Another company has become current: none of the last one's cash accounts are kept.
    void forgetCompanyData() { setCashAccountList({}); }

    QCoro::Task<> getCashAccountList();

signals:
    void cashAccountListChanged();
    void showDisabledChanged();

private:
    ApiClient &m_api;
    const CompanyStore &m_companies;
    api::List<api::CashAccountDto> m_accounts;
    bool m_showDisabled = false;
};

} // namespace brantel
