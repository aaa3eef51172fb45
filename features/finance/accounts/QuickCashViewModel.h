#pragma once

#include "api/records/finance/CashAccountCreateDto.h"
#include "api/records/finance/CashAccountDto.h"
#include "forms/finance/CashAccountForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CashStore;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;

// The quick cash sheet: a cash account made on the spot from another form, in the company's
// default currency unless the user picks another. The new account is handed back through
// createdCashAccount once the cash list holds it, and to the form that opened the sheet, which
// alone takes it. A list read that fails after the save leaves the account made: the list keeps
// it as posted until the next read, and the opening form takes it all the same.
class QuickCashViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::CashAccountForm *form READ form CONSTANT)
public:
    QuickCashViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                       const CompanyStore &companies, const AppSettingsStore &settings,
                       CashStore &cash, const DefinitionStore &definitions,
                       QObject *parent = nullptr);

    api::CashAccountCreateDtoBuilder &cashAccountBuilder() { return m_builder; }
    const std::optional<api::CashAccountDto> &createdCashAccount() const { return m_created; }
    forms::CashAccountForm *form() { return &m_form; }

    // The sheet for no form in particular.
    Q_INVOKABLE void openQuickCashSheet();
    // The sheet over a form's account field: the account its save makes is told to that form
    // alone (accountMade), also when the save answers after another sheet was opened. A sheet
    // cancelled tells nobody.
    Q_INVOKABLE void openQuickCashSheetFor(QObject *opener);
    // A failure is shown and passed on; the sheet stays open as typed.
    QCoro::Task<> saveQuickCashAccount();
    // The sheet's save: with a kind and a currency, the save; else a hint.
    Q_INVOKABLE void submit();

    // The company is left: the draft and the account made go.
    void forgetCompanyData();

signals:
    void createdCashAccountChanged();
    // The account the sheet `opener` opened has made; a form takes it only when it is `opener`.
    void accountMade(QObject *opener, const QString &accountId);

private:
    // After an add: the list read again and the new record picked from it; the opening form
    // told.
    QCoro::Task<> pickCreatedAccount(std::optional<std::string> id, api::CashAccountCreateDto made,
                                     QPointer<QObject> opener);
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    CashStore &m_cash;
    const DefinitionStore &m_definitions;
    api::CashAccountCreateDtoBuilder m_builder;
    std::optional<api::CashAccountDto> m_created;
    forms::CashAccountForm m_form;
    FormSaveGate m_saving;
    // The form below the sheet; none while the sheet was opened for no form.
    QPointer<QObject> m_opener;
};

} // namespace brantel
