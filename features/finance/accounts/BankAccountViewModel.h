#pragma once

#include "api/records/finance/BankAccountCreateDto.h"
#include "api/records/finance/BankAccountDto.h"
#include "forms/finance/BankAccountForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class BankStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// The bank-account form behind the bank-account list: a new account (a drawing account unless
// the user picks another kind) or an edited one, added or saved, and a listed account made
// passive or active again. An edit never changes the account's kind or currency.
class BankAccountViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bankAccountIsUpdate READ bankAccountIsUpdate NOTIFY updateBankAccountChanged)
    Q_PROPERTY(brantel::forms::BankAccountForm *form READ form CONSTANT)
public:
    BankAccountViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                         Navigator &navigator, DefinitionStore &definitions,
                         const CompanyStore &companies, BankStore &banks,
                         QObject *parent = nullptr);

    api::BankAccountCreateDtoBuilder &bankAccountBuilder() { return m_builder; }
    const std::optional<api::BankAccountDto> &updateBankAccount() const { return m_updateAccount; }
    bool bankAccountIsUpdate() const { return m_updateAccount.has_value(); }
    forms::BankAccountForm *form() { return &m_form; }

    // A new account starts in the company's default currency.
    void setDefaultCurrency(std::function<qint64()> currency)
    {
        m_defaultCurrency = std::move(currency);
    }
    void openFormForBankAccount(std::optional<std::string> accountId = std::nullopt);
    QCoro::Task<> addBankAccount();
    QCoro::Task<> saveBankAccount();
    QCoro::Task<> toggleActivePassiveForBankAccount(std::string accountId);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void openAddForm() { openFormForBankAccount(); }
    // Closes the row's options sheet, then opens the form on that account.
    Q_INVOKABLE void openEditForm(const QString &accountId);
    Q_INVOKABLE void submitForBankAccount();
    Q_INVOKABLE void toggleActivePassive(const QString &accountId);

    // The company is left: the account edited and the draft go.
    void forgetCompanyData();

signals:
    void updateBankAccountChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    DefinitionStore &m_definitions;
    const CompanyStore &m_companies;
    BankStore &m_banks;
    api::BankAccountCreateDtoBuilder m_builder;
    std::optional<api::BankAccountDto> m_updateAccount;
    forms::BankAccountForm m_form;
    FormSaveGate m_saving;
    ActionGate m_toggling;
    std::function<qint64()> m_defaultCurrency;
};

} // namespace brantel
