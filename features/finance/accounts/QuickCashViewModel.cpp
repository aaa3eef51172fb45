#include "features/finance/accounts/QuickCashViewModel.h"

#include "api/rest/CashAccountApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/CashStore.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

namespace brantel {

QuickCashViewModel::QuickCashViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       const CompanyStore &companies,
                                       const AppSettingsStore &settings, CashStore &cash,
                                       QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_settings(settings)
    , m_cash(cash)
{
}

void QuickCashViewModel::openQuickCashSheet()
{
    m_builder = api::CashAccountCreateDtoBuilder();
    m_created = std::nullopt;
    m_builder.setCompanyId(m_companies.currentCompanyId())
        .setCurrencyId(m_settings.defaultCurrencyId());
    // The sheet shows what the new builder holds, not what was typed the last time.
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit createdCashAccountChanged();
    m_modals.showSheet(financeQmlUrl(FinanceQml::QuickCashSheet));
}

QCoro::Task<> QuickCashViewModel::pickCreatedAccount(std::optional<std::string> id)
{
    QPointer<QuickCashViewModel> alive(this);
    co_await m_cash.getCashAccountList();
    if (!alive)
        co_return;
    m_created = id ? finance::findById(m_cash.cashAccountList(), *id) : std::nullopt;
    emit createdCashAccountChanged();
}

QCoro::Task<> QuickCashViewModel::saveQuickCashAccount()
{
    ActionGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    QPointer<QuickCashViewModel> self(this);
    const std::optional<std::string> createdId = co_await finance::sendQuickSave(
        this, m_form, m_messages,
        m_api.group<CashAccountApi>().createCashAccount(m_builder.build()));
    if (!self)
        co_return;
    // The account is made: the sheet closes at once, and the list that offers it follows.
    // Made before the await: a callable built inside the awaited call is destroyed twice.
    auto pick = [this, createdId] { return pickCreatedAccount(createdId); };
    // The backend took it: the read that follows runs outside the gate.
    saving.release();
    co_await finance::finishQuickSave(m_modals, m_messages, "cash_account_add_success", pick);
}

void QuickCashViewModel::submit()
{
    if (!m_form.type().isValid() || m_form.type().isNull() || !m_form.currencyId().isValid()
        || m_form.currencyId().isNull()) {
        m_messages.showError(translated("required_fields_error"));
        return;
    }
    runAction(m_messages, saveQuickCashAccount());
}

void QuickCashViewModel::forgetCompanyData()
{
    m_builder = api::CashAccountCreateDtoBuilder();
    m_created = std::nullopt;
    m_form.load(m_builder);
    emit createdCashAccountChanged();
}

} // namespace brantel
