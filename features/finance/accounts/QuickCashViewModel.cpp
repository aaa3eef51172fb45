#include "features/finance/accounts/QuickCashViewModel.h"

#include "api/rest/CashAccountApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/CashLists.h"
#include "features/finance/accounts/CashStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <exception>

namespace brantel {

namespace {

// The account a save made as it was posted, its type and currency named as the app names them
// until a read brings the backend's names.
api::CashAccountDto madeCashAccount(const std::string &id, const api::CashAccountCreateDto &posted,
                                    const DefinitionStore &definitions)
{
    api::CashAccountDtoBuilder account;
    account.setId(id)
        .setCompanyId(posted.companyId())
        .setType(posted.type())
        .setCurrencyId(posted.currencyId())
        .setDisabled(false);
    const QString typeKey = cashAccountTypeKey(posted.type());
    if (!typeKey.isEmpty())
        account.setTypeName(KitLocale::translate(typeKey).toStdString());
    for (const auto &currency : definitions.currencies())
        if (posted.currencyId() && currency.id() == posted.currencyId())
            account.setCurrencyName(currency.name()).setCurrencyCode(currency.code());
    return account.build();
}

} // namespace

QuickCashViewModel::QuickCashViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       const CompanyStore &companies,
                                       const AppSettingsStore &settings, CashStore &cash,
                                       const DefinitionStore &definitions, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_settings(settings)
    , m_cash(cash)
    , m_definitions(definitions)
{
}

void QuickCashViewModel::openQuickCashSheetFor(QObject *opener)
{
    openQuickCashSheet();
    m_opener = opener;
}

void QuickCashViewModel::openQuickCashSheet()
{
    m_opener = nullptr;
    m_builder = api::CashAccountCreateDtoBuilder();
    m_created = std::nullopt;
    m_builder.setCompanyId(m_companies.currentCompanyId())
        .setCurrencyId(m_settings.defaultCurrencyId());
    // Another sheet: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    // The sheet shows what the new builder holds, not what was typed the last time.
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit createdCashAccountChanged();
    m_modals.showSheet(financeQmlUrl(FinanceQml::QuickCashSheet));
}

QCoro::Task<> QuickCashViewModel::pickCreatedAccount(std::optional<std::string> id,
                                                     api::CashAccountCreateDto made,
                                                     QPointer<QObject> opener)
{
    QPointer<QuickCashViewModel> alive(this);
    std::exception_ptr readFailed;
    try {
        co_await m_cash.getCashAccountList();
    } catch (...) {
        readFailed = std::current_exception();
    }
    if (!alive)
        co_return;
    // The account is made whatever the read: the list keeps it until a read holds it.
    if (readFailed && id && !m_cash.showDisabled())
        m_cash.setCashAccountList(finance::withRecord(m_cash.cashAccountList(),
                                                      madeCashAccount(*id, made, m_definitions)));
    m_created = id ? finance::findById(m_cash.cashAccountList(), *id) : std::nullopt;
    emit createdCashAccountChanged();
    if (m_created && opener)
        emit accountMade(opener, QString::fromStdString(*id));
    if (readFailed)
        std::rethrow_exception(readFailed);
}

QCoro::Task<> QuickCashViewModel::saveQuickCashAccount()
{
    const ActionModal sheet(m_modals);
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    // The form below the sheet now: another sheet opened while this save runs has its own.
    const QPointer<QObject> opener = m_opener;
    const api::CashAccountCreateDto posted = m_builder.build();
    QPointer<QuickCashViewModel> self(this);
    const std::optional<std::string> createdId = co_await finance::sendQuickSave(
        this, sheet, m_form, m_messages, m_api.group<CashAccountApi>().createCashAccount(posted));
    if (!self)
        co_return;
    // The account is made: the sheet closes at once, and the list that offers it follows.
    // Made before the await: a callable built inside the awaited call is destroyed twice.
    auto pick = [this, createdId, posted, opener] {
        return pickCreatedAccount(createdId, posted, opener);
    };
    // The backend took it: the read that follows runs outside the gate.
    co_await finance::finishQuickSave(sheet, std::move(saving), m_messages,
                                      "cash_account_add_success", pick);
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
    m_opener = nullptr;
    m_saving.reopen();
    m_form.load(m_builder);
    emit createdCashAccountChanged();
}

} // namespace brantel
