#pragma once

#include "api/records/finance/CashAccountCreateDto.h"
#include "forms/finance/CashAccountForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <string>

namespace brantel {

class ApiClient;
class CashStore;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;

// The cash form behind the cash-account list: a new cash account added, and a listed one made
// passive or active again. The list is the cash store's, reloaded after each change.
class CashViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::CashAccountForm *form READ form CONSTANT)
public:
    CashViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
                  const CompanyStore &companies, CashStore &cash, QObject *parent = nullptr);

    api::CashAccountCreateDtoBuilder &cashBuilder() { return m_builder; }
    forms::CashAccountForm *form() { return &m_form; }

    Q_INVOKABLE void openFormForCash();
    QCoro::Task<> addCash();
    QCoro::Task<> toggleActivePassiveForCash(std::string accountId);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void submitForCash();
    Q_INVOKABLE void toggleActivePassive(const QString &accountId);

    // The company is left: the draft goes.
    void forgetCompanyData();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    CashStore &m_cash;
    api::CashAccountCreateDtoBuilder m_builder;
    forms::CashAccountForm m_form;
    FormSaveGate m_saving;
    ActionGate m_toggling;
};

} // namespace brantel
