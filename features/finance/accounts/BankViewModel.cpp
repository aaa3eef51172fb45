/*
 * Runs the bank form from opening to save, and switches a listed bank between passive and active.
 * Opening fills a draft builder and loads the form from it; submitting writes the form back into
 * the builder, sends the request and hands over a reload of the bank store's list. Whether a
 * submit creates or updates depends on the bank remembered at opening.
 */
#include "features/finance/accounts/BankViewModel.h"

#include "api/records/finance/BankUpdateDto.h"
#include "api/rest/BankApi.h"
#include "features/company/CompanyStore.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/accounts/BankStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

BankViewModel::BankViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, const CompanyStore &companies, BankStore &banks,
                             QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_banks(banks)
{
}

void BankViewModel::openFormForBank(std::optional<std::string> bankId)
{
    m_builder = api::BankCreateDtoBuilder();
    // An id that is not in the loaded list leaves no bank to edit, and the form then opens as for
    // a new one.
    m_updateBank = bankId ? finance::findById(m_banks.bankList(), *bankId) : std::nullopt;
    // Only the name goes into the draft; saveBank reads the id and the disabled flag from the
    // remembered bank.
    if (m_updateBank)
        m_builder.setName(m_updateBank->name());
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    // Sent before the page is pushed, so bankIsUpdate is already right when the page reads it.
    emit updateBankChanged();
    m_navigator.pushNamed(QStringLiteral("/bank-form"));
}

QCoro::Task<> BankViewModel::addBank()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // An empty hold ends the call with nothing written or sent. A valid one is moved into
    // sendForm, so this method no longer owns it after that.
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    // The form first, then the company, and both before build() below, which takes the draft as it
    // stands. The company is the one current at the save, not at the opening.
    m_form.writeTo(m_builder);
    m_builder.setCompanyId(*companyId);
    co_await finance::sendForm(
        this, std::move(saving), m_form, m_messages, m_navigator,
        m_api.group<BankApi>().createBank(m_builder.build()),
        [this] { return m_banks.getBankList(); }, "bank_add_success");
}

QCoro::Task<> BankViewModel::saveBank()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !m_updateBank)
        co_return;
    FormSaveGate::Hold saving = finance::beginFormSave(m_saving, m_form);
    if (!saving)
        co_return;
    m_form.writeTo(m_builder);
    // The name comes from the form and the disabled flag from the bank as it was when the form
    // opened, so renaming a passive bank leaves it passive.
    const api::BankUpdateDto body = api::BankUpdateDtoBuilder()
                                        .setId(m_updateBank->id())
                                        .setCompanyId(*companyId)
                                        .setName(m_builder.name())
                                        .setDisabled(m_updateBank->disabled())
                                        .build();
    co_await finance::sendForm(
        this, std::move(saving), m_form, m_messages, m_navigator,
        m_api.group<BankApi>().updateBank(body), [this] { return m_banks.getBankList(); },
        "bank_update_success");
}

QCoro::Task<> BankViewModel::toggleActivePassiveForBank(std::string bankId)
{
    const std::optional<api::BankDto> bank = finance::findById(m_banks.bankList(), bankId);
    if (!bank)
        co_return;
    // A missing flag counts as active: unset or false gives true, true gives false.
    const bool disabled = !bank->disabled().value_or(false);
    const api::BankUpdateDto body = api::BankUpdateDtoBuilder()
                                        .setId(bank->id())
                                        .setCompanyId(bank->companyId())
                                        .setName(bank->name())
                                        .setDisabled(disabled)
                                        .build();
    // Named first: a lambda made inside the co_await expression is destroyed twice by GCC 12.
    std::function<void()> done = [this, id = bank->id(), disabled] {
        // Reads the list when it is called, not when the toggle began, so a reload in between is
        // not undone.
        m_banks.setBankList(finance::withDisabled(m_banks.bankList(), id, disabled));
    };
    co_await finance::sendToggle(
        this, m_messages, m_modals, m_api.group<BankApi>().updateBank(body),
        [this] { return m_banks.getBankList(); }, "bank_set_", disabled, std::move(done));
}

void BankViewModel::openEditForm(const QString &bankId)
{
    closeTopModal(m_modals);
    openFormForBank(bankId.toStdString());
}

void BankViewModel::submitForBank()
{
    runAction(m_messages, bankIsUpdate() ? saveBank() : addBank());
}

// The gate is shared by the whole list, so a toggle of one bank also holds back that of another.
void BankViewModel::toggleActivePassive(const QString &bankId)
{
    // One toggle at a time: a second tap while it is sent sends nothing.
    runOnce(m_toggling, m_messages,
            [this, id = bankId.toStdString()] { return toggleActivePassiveForBank(id); });
}

void BankViewModel::forgetCompanyData()
{
    m_builder = api::BankCreateDtoBuilder();
    m_updateBank = std::nullopt;
    m_saving.reopen();
    // Comes after the builder is emptied, otherwise the form would keep showing the old draft.
    m_form.load(m_builder);
    emit updateBankChanged();
}

} // namespace brantel
