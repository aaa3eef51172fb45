#pragma once

#include "api/records/finance/BankCreateDto.h"
#include "api/records/finance/BankDto.h"
#include "forms/finance/BankForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class BankStore;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;

// The bank form behind the bank list: a new or an edited bank, added or saved, and a listed
// bank made passive or active again. The list itself is the bank store's, reloaded after each
// change. The form and the bank being edited outlive the page; every opening resets them.
class BankViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bankIsUpdate READ bankIsUpdate NOTIFY updateBankChanged)
    Q_PROPERTY(brantel::forms::BankForm *form READ form CONSTANT)
public:
    BankViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
                  const CompanyStore &companies, BankStore &banks, QObject *parent = nullptr);

    api::BankCreateDtoBuilder &bankBuilder() { return m_builder; }
    const std::optional<api::BankDto> &updateBank() const { return m_updateBank; }
    bool bankIsUpdate() const { return m_updateBank.has_value(); }
    forms::BankForm *form() { return &m_form; }

    void openFormForBank(std::optional<std::string> bankId = std::nullopt);
    QCoro::Task<> addBank();
    QCoro::Task<> saveBank();
    QCoro::Task<> toggleActivePassiveForBank(std::string bankId);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void openAddForm() { openFormForBank(); }
    // Closes the row's options sheet, then opens the form on that bank.
    Q_INVOKABLE void openEditForm(const QString &bankId);
    Q_INVOKABLE void submitForBank();
    Q_INVOKABLE void toggleActivePassive(const QString &bankId);

    // The company is left: the bank edited and the draft go.
    void forgetCompanyData();

signals:
    void updateBankChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    BankStore &m_banks;
    api::BankCreateDtoBuilder m_builder;
    std::optional<api::BankDto> m_updateBank;
    forms::BankForm m_form;
    FormSaveGate m_saving;
    ActionGate m_toggling;
};

} // namespace brantel
