#pragma once

#include "api/records/finance/CashAccountCreateDto.h"
#include "api/records/finance/CashAccountDto.h"
#include "forms/finance/CashAccountForm.h"
#include "shell/WriteAction.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CashStore;
class CompanyStore;
class MessageStore;
class ModalStack;

// The quick cash sheet: a cash account made on the spot from another form, in the company's
// default currency unless the user picks another. The new account is handed back through
// createdCashAccount once the cash list holds it.
class QuickCashViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::CashAccountForm *form READ form CONSTANT)
    // The id of the account made by the last save, empty while the sheet is open; the form
    // that opened the sheet takes it.
    Q_PROPERTY(
        QString createdCashAccountId READ createdCashAccountId NOTIFY createdCashAccountChanged)
public:
    QuickCashViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                       const CompanyStore &companies, const AppSettingsStore &settings,
                       CashStore &cash, QObject *parent = nullptr);

    api::CashAccountCreateDtoBuilder &cashAccountBuilder() { return m_builder; }
    const std::optional<api::CashAccountDto> &createdCashAccount() const { return m_created; }
    QString createdCashAccountId() const
    {
        return m_created ? QString::fromStdString(m_created->id().value_or("")) : QString();
    }
    forms::CashAccountForm *form() { return &m_form; }

    Q_INVOKABLE void openQuickCashSheet();
    // A failure is shown and passed on; the sheet stays open as typed.
    QCoro::Task<> saveQuickCashAccount();
    // The sheet's save: with a kind and a currency, the save; else a hint.
    Q_INVOKABLE void submit();

    // The company is left: the draft and the account made go.
    void forgetCompanyData();

signals:
    void createdCashAccountChanged();

private:
    // After an add: the list read again and the new record picked from it.
    QCoro::Task<> pickCreatedAccount(std::optional<std::string> id);
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    CashStore &m_cash;
    api::CashAccountCreateDtoBuilder m_builder;
    std::optional<api::CashAccountDto> m_created;
    forms::CashAccountForm m_form;
    ActionGate m_saving;
};

} // namespace brantel
