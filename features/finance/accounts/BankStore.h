#pragma once

#include "api/records/finance/BankAccountDto.h"
#include "api/records/finance/BankBranchDto.h"
#include "api/records/finance/BankDto.h"
#include "api/serialization/List.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;

// The current company's banks, bank branches and bank accounts as last loaded, with the
// show-disabled flag each list is loaded with. It loads only when asked: for the current
// company, behind the loading overlay; a failed load is shown and passed on, the list kept.
class BankStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bankShowDisabled READ bankShowDisabled WRITE setBankShowDisabled NOTIFY
                   bankShowDisabledChanged)
    Q_PROPERTY(bool bankBranchShowDisabled READ bankBranchShowDisabled WRITE
                   setBankBranchShowDisabled NOTIFY bankBranchShowDisabledChanged)
    Q_PROPERTY(bool bankAccountShowDisabled READ bankAccountShowDisabled WRITE
                   setBankAccountShowDisabled NOTIFY bankAccountShowDisabledChanged)
public:
    BankStore(ApiClient &api, MessageStore &messages, const CompanyStore &companies,
              QObject *parent = nullptr);

    const api::List<api::BankDto> &bankList() const { return m_banks; }
    const api::List<api::BankBranchDto> &bankBranchList() const { return m_branches; }
    const api::List<api::BankAccountDto> &bankAccountList() const { return m_accounts; }
    bool bankShowDisabled() const { return m_bankShowDisabled; }
    bool bankBranchShowDisabled() const { return m_branchShowDisabled; }
    bool bankAccountShowDisabled() const { return m_accountShowDisabled; }
    // The bank whose branches are loaded; none loads the branches of every bank.
    const std::optional<api::BankDto> &selectedBank() const { return m_selectedBank; }
    // The first account of the last loaded list, in the backend's order.
    std::optional<api::BankAccountDto> defaultBankAccount() const;

    void setBankList(api::List<api::BankDto> list);
    void setBankBranchList(api::List<api::BankBranchDto> list);
    void setBankAccountList(api::List<api::BankAccountDto> list);
    void setBankShowDisabled(bool value);
    void setBankBranchShowDisabled(bool value);
    void setBankAccountShowDisabled(bool value);
    void setSelectedBank(std::optional<api::BankDto> bank);

    // Another company has become current: none of the last one's banks, branches or accounts
    // are kept.
    void forgetCompanyData();

    QCoro::Task<> getBankList();
    QCoro::Task<> getBankBranchList();
    QCoro::Task<> getBankAccountList();

signals:
    void bankListChanged();
    void bankBranchListChanged();
    void bankAccountListChanged();
    void bankShowDisabledChanged();
    void bankBranchShowDisabledChanged();
    void bankAccountShowDisabledChanged();
    void selectedBankChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    api::List<api::BankDto> m_banks;
    api::List<api::BankBranchDto> m_branches;
    api::List<api::BankAccountDto> m_accounts;
    bool m_bankShowDisabled = false;
    bool m_branchShowDisabled = false;
    bool m_accountShowDisabled = false;
    std::optional<api::BankDto> m_selectedBank;
};

} // namespace brantel
