#pragma once

#include "api/records/finance/BankAccountDto.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class FeatureRegistry;
class MessageStore;
class ModalStack;

// The payee IBAN picker of the outgoing invoice (the finance feature's bank-account lookup, as
// far as the invoice needs it): the current company's bank accounts that have
// an IBAN, filtered by name, in a sheet; the picked account goes to the opener's callback.
class QuickBankViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY bankAccountWithIbansChanged)
    Q_PROPERTY(bool canAdd READ canAdd CONSTANT)
public:
    QuickBankViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                       const CompanyStore &companies, QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    const std::vector<api::BankAccountDto> &bankAccountWithIbans() const { return m_accounts; }
    QVariantList rows() const;

    // The accounts with an IBAN whose generated name holds the key; a failure is shown and
    // passed on, and the list keeps what it held.
    QCoro::Task<> loadBankAccounts(QString searchKey = {});
    // Empties the search, loads every account with an IBAN, then shows the sheet; returns once
    // it is shown. A failed load shows no sheet.
    QCoro::Task<> openQuickBankViewModel(std::function<void(api::BankAccountDto)> onPicked);
    // The company left: its accounts go, and a pick has no form to go to.
    void forgetCompanyData();

    // For the header step and the sheet; nobody waits, failures are shown.
    Q_INVOKABLE void open();
    Q_INVOKABLE void search(const QString &text);
    // The list pulled down: every account with an IBAN again, whatever the search field holds.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void pick(int index);
    // The sheet's add button: a new bank account, made in the quick sheet the finance feature
    // hands in at start-up (it reaches its sheet through the app's locator, so the picker need
    // not be made early); without it the sheet has no add button.
    static void setAddAccount(std::function<void()> add) { addAccountHook() = std::move(add); }
    bool canAdd() const { return bool(addAccountHook()); }
    Q_INVOKABLE void addAccount()
    {
        if (addAccountHook())
            addAccountHook()();
    }

signals:
    void searchTextChanged();
    void bankAccountWithIbansChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    QString m_searchText;
    std::vector<api::BankAccountDto> m_accounts;
    std::function<void(api::BankAccountDto)> m_onPicked;
    static std::function<void()> &addAccountHook()
    {
        static std::function<void()> hook;
        return hook;
    }
};

void registerPayeeBankAccountPicker(FeatureRegistry &registry);

} // namespace brantel
