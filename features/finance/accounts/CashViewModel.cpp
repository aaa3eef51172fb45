/*
 * Runs the form for a new cash account and switches a listed account between passive and active.
 * Opening resets the draft, submitting writes the form into it and sends it, and both writes hand
 * over a reload of the cash store's list. There is no edit path: the form only creates.
 */
#include "features/finance/accounts/CashViewModel.h"

#include "api/records/finance/CashAccountUpdateDto.h"
#include "api/rest/CashAccountApi.h"
#include "features/company/CompanyStore.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/accounts/CashStore.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

CashViewModel::CashViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, const CompanyStore &companies, CashStore &cash,
                             QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_cash(cash)
{
}

void CashViewModel::openFormForCash()
{
    m_builder = api::CashAccountCreateDtoBuilder();
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    // Follows the builder's reset, so that the page opens on a fresh draft and not on the last
    // one.
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    m_navigator.pushNamed(QStringLiteral("/cash-form"));
}

QCoro::Task<> CashViewModel::addCash()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // Without a hold the call ends before the draft is touched or a request is made. Otherwise the
    // hold moves on into sendForm.
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    // Set after the form is written and before build(), so the account goes to the company current
    // at the save.
    m_builder.setCompanyId(*companyId);
    co_await finance::sendForm(
        this, std::move(saving), m_form, m_messages, m_navigator,
        m_api.group<CashAccountApi>().createCashAccount(m_builder.build()),
        [this] { return m_cash.getCashAccountList(); }, "cash_add_success");
}

QCoro::Task<> CashViewModel::toggleActivePassiveForCash(std::string accountId)
{
    // A copy of the record, which stays valid if the store's list is replaced during the wait.
    const std::optional<api::CashAccountDto> account
        = finance::findById(m_cash.cashAccountList(), accountId);
    if (!account)
        co_return;
    // Without a flag the account counts as active, so its first toggle sends true and the next
    // one, from true, sends false.
    const bool disabled = !account->disabled().value_or(false);
    // Sets only the id, the company and the flag; the account's other fields are not filled in.
    const api::CashAccountUpdateDto body = api::CashAccountUpdateDtoBuilder()
                                               .setId(account->id())
                                               .setCompanyId(account->companyId())
                                               .setDisabled(disabled)
                                               .build();
    // Named first: a lambda made inside the co_await expression is destroyed twice by GCC 12.
    std::function<void()> done = [this, id = account->id(), disabled] {
        // Starts from the list held at the time of the call, so accounts loaded since the toggle
        // began are kept.
        m_cash.setCashAccountList(finance::withDisabled(m_cash.cashAccountList(), id, disabled));
    };
    co_await finance::sendToggle(
        this, m_messages, m_modals, m_api.group<CashAccountApi>().updateCashAccount(body),
        [this] { return m_cash.getCashAccountList(); }, "cash_set_", disabled, std::move(done));
}

void CashViewModel::submitForCash()
{
    runAction(m_messages, addCash());
}

void CashViewModel::toggleActivePassive(const QString &accountId)
{
    // One toggle at a time: a second tap while it is sent sends nothing.
    runOnce(m_toggling, m_messages,
            [this, id = accountId.toStdString()] { return toggleActivePassiveForCash(id); });
}

void CashViewModel::forgetCompanyData()
{
    m_builder = api::CashAccountCreateDtoBuilder();
    m_saving.reopen();
    // Loaded from the emptied builder; without this the form would still show the draft of the
    // company that was left.
    m_form.load(m_builder);
}

} // namespace brantel
