/*
 * Drives three stacked sheets that add a bank account, a branch or a bank without leaving the form
 * underneath. Each follows one path: opening resets the builder, the save gate and the form,
 * submitting checks the required fields, and the save posts the record and then runs a pick step
 * that reads the list again and selects the new entry. Saves outlive the moment they were started
 * in, so they note beforehand which form or sheet they belong to and compare that after waiting.
 * Each coroutine also watches its own view model through a QPointer, because it can be destroyed
 * during a request.
 */
#include "features/finance/accounts/QuickBankSheetsViewModel.h"

#include "api/rest/BankAccountApi.h"
#include "api/rest/BankApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/BankLists.h"
#include "features/finance/accounts/BankStore.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QStringList>

#include <exception>

namespace brantel {

namespace {

// The account a save made as it was posted, named "<bank> - <branch> - <currency code>" until a
// read brings the backend's name.
api::BankAccountDto madeBankAccount(const api::BankAccountCreateDto &posted,
                                    const api::List<api::BankBranchDto> &branches,
                                    const DefinitionStore &definitions)
{
    // No id is set here, as the post has not been answered yet. pickCreatedBankAccount adds it
    // when it has to put this record into the list itself.
    api::BankAccountDtoBuilder account;
    account.setCompanyId(posted.companyId())
        .setType(posted.type())
        .setBankBranchId(posted.bankBranchId())
        .setCurrencyId(posted.currencyId())
        .setAccountNumber(posted.accountNumber())
        .setIban(posted.iban())
        .setSwiftNo(posted.swiftNo())
        .setDisabled(false);
    QStringList name;
    // A branch that is not among the loaded ones leaves the bank and branch names unset, and the
    // generated name is then the currency code alone.
    if (const auto id = posted.bankBranchId())
        if (const auto branch = finance::findById(branches, *id)) {
            account.setBankId(branch->bankId())
                .setBankName(branch->bankName())
                .setBranchName(branch->name());
            name << QString::fromStdString(branch->bankName().value_or(""))
                 << QString::fromStdString(branch->name().value_or(""));
        }
    // The test for a posted currency comes first so that an unset one cannot match a currency that
    // has no id either.
    for (const auto &currency : definitions.currencies())
        if (posted.currencyId() && currency.id() == posted.currencyId()) {
            account.setCurrencyName(currency.name()).setCurrencyCode(currency.code());
            name << QString::fromStdString(currency.code().value_or(""));
        }
    // Blank parts go before the join, so no separator is left dangling. Bank "Alfa", branch
    // "Center" and code "EUR" give "Alfa - Center - EUR"; with no matching currency it is "Alfa -
    // Center".
    name.removeAll(QString());
    account.setGeneratedName(name.join(QStringLiteral(" - ")).toStdString());
    return account.build();
}

// Both an invalid and a null variant count as not filled in, while a zero counts as a value.
bool isSet(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

} // namespace

QuickBankSheetsViewModel::QuickBankSheetsViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, const CompanyStore &companies,
    const AppSettingsStore &settings, BankStore &banks, QuickBankViewModel &picker,
    const DefinitionStore &definitions, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_settings(settings)
    , m_store(banks)
    , m_picker(picker)
    , m_definitions(definitions)
{
}

QCoro::Task<> QuickBankSheetsViewModel::getBankList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // With no current company the list stays as it is and no signal is sent.
    if (!companyId)
        co_return;
    QPointer<QuickBankSheetsViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<BankApi>().getBanks(false, companyId));
    if (!self)
        co_return;
    // An answer without data empties the list, so rows of an earlier read are not offered as if
    // they were current.
    m_banks = answer.data ? answer.data->data().value_or(api::List<api::BankDto>())
                          : api::List<api::BankDto>();
    emit bankListChanged();
}

// Unlike the bank list, this load reports its own failure through the message store, also when a
// sheet has started it in the background.
QCoro::Task<> QuickBankSheetsViewModel::getBankBranchList()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    QPointer<QuickBankSheetsViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<BankApi>().getBankBranches(false, std::nullopt, companyId)));
    if (!self)
        co_return;
    m_branches = answer.data ? answer.data->data().value_or(api::List<api::BankBranchDto>())
                             : api::List<api::BankBranchDto>();
    emit bankBranchListChanged();
}

// Keeps the three places that hold the chosen branch in step: the builder, the form and the text
// shown. Passing no branch clears them all.
void QuickBankSheetsViewModel::setBranch(const std::optional<api::BankBranchDto> &branch)
{
    m_accountBuilder.setBankBranchId(branch ? branch->id() : std::nullopt);
    m_accountForm.setBankBranchId(branch ? QString::fromStdString(branch->id().value_or(""))
                                         : QString());
    const QString text = branch ? QString::fromStdString(branch->bankName().value_or("")) + u' '
            + QString::fromStdString(branch->name().value_or(""))
                                : QString();
    // The signal depends on the text only. Choosing another branch with the same text still
    // changes the ids above.
    if (text != m_branchText) {
        m_branchText = text;
        emit branchTextChanged();
    }
}

// The chosen bank's id is kept in the builder and not in the branch form, which is why
// submitBankBranch looks for it there.
void QuickBankSheetsViewModel::setBank(const std::optional<api::BankDto> &bank)
{
    m_branchBuilder.setBankId(bank ? bank->id() : std::nullopt);
    const QString text = bank ? QString::fromStdString(bank->name().value_or("")) : QString();
    if (text != m_bankText) {
        m_bankText = text;
        emit bankTextChanged();
    }
}

// The order matters: the builders are replaced before the forms load from them, and setBank and
// setBranch come last because they write into the new builders and clear the texts.
void QuickBankSheetsViewModel::forgetCompanyData()
{
    m_banks = {};
    m_branches = {};
    emit bankListChanged();
    emit bankBranchListChanged();
    m_bankBuilder = api::BankCreateDtoBuilder();
    m_branchBuilder = api::BankBranchCreateDtoBuilder();
    m_accountBuilder = api::BankAccountCreateDtoBuilder();
    m_bankForm.load(m_bankBuilder);
    m_branchForm.load(m_branchBuilder);
    m_accountForm.load(m_accountBuilder);
    m_created = std::nullopt;
    m_branchTarget = nullptr;
    m_accountOpener = nullptr;
    emit createdBankAccountChanged();
    setBank(std::nullopt);
    setBranch(std::nullopt);
}

void QuickBankSheetsViewModel::openQuickBankAccountSheetFor(QObject *opener)
{
    openQuickBankAccountSheet();
    // Set after the sheet is opened, because opening clears the opener. The other way round the
    // form would never hear of its account.
    m_accountOpener = opener;
}

void QuickBankSheetsViewModel::openQuickBankAccountSheet()
{
    m_accountOpener = nullptr;
    m_accountBuilder = api::BankAccountCreateDtoBuilder();
    m_created = std::nullopt;
    // These defaults must be in the builder before the form loads from it below, or the sheet
    // would open without them.
    m_accountBuilder.setCompanyId(m_companies.currentCompanyId())
        .setCurrencyId(m_settings.defaultCurrencyId())
        .setType(api::BankAccountTypes::Draw);
    // Another sheet: a save of the one before, still under way, is that one's.
    m_savingAccount.reopen();
    m_accountForm.load(m_accountBuilder);
    m_accountForm.setStatus(RecordForm::Status::Idle);
    setBranch(std::nullopt);
    emit createdBankAccountChanged();
    // The sheet does not wait for the branches; its choices fill in when bankBranchListChanged
    // arrives.
    runInBackground(getBankBranchList());
    m_modals.showSheet(financeQmlUrl(FinanceQml::QuickBankAccountSheet));
}

QCoro::Task<> QuickBankSheetsViewModel::pickCreatedBankAccount(std::optional<std::string> id,
                                                               api::BankAccountDto made,
                                                               QPointer<QObject> opener)
{
    QPointer<QuickBankSheetsViewModel> alive(this);
    std::exception_ptr readFailed;
    // A failed read is kept rather than thrown at once, so that the new account can still be
    // selected and announced before the failure is reported. If the first read throws, the
    // picker's load is skipped.
    try {
        co_await m_store.getBankAccountList();
        if (alive)
            co_await m_picker.loadBankAccounts();
    } catch (...) {
        readFailed = std::current_exception();
    }
    if (!alive)
        co_return;
    // The account is made whatever the reads: the list keeps it until a read holds it.
    if (readFailed && id && !m_store.bankAccountShowDisabled())
        m_store.setBankAccountList(
            finance::withRecord(m_store.bankAccountList(), made.toBuilder().setId(*id).build()));
    // Looked up in the store's list, so it is the read version after a good read and the posted
    // one after the fallback above. Without an id, or when the list lacks it, nothing is selected,
    // yet the change is signalled.
    m_created = id ? finance::findById(m_store.bankAccountList(), *id) : std::nullopt;
    emit createdBankAccountChanged();
    // The opener is empty when the sheet was opened for no form or the form has been destroyed
    // since; then nobody is told.
    if (m_created && opener)
        emit accountMade(opener, QString::fromStdString(*id));
    if (readFailed)
        std::rethrow_exception(readFailed);
}

QCoro::Task<> QuickBankSheetsViewModel::pickCreatedBranch(std::optional<std::string> id,
                                                          QPointer<forms::BankAccountForm> target,
                                                          FormSaveGate::Opening accountSheet)
{
    QPointer<QuickBankSheetsViewModel> alive(this);
    co_await getBankBranchList();
    if (!alive)
        co_return;
    // Empty when the backend gave no id or the list read again does not hold it. In this view
    // model's own sheet that clears the choice.
    const std::optional<api::BankBranchDto> branch
        = id ? finance::findById(m_branches, *id) : std::nullopt;
    if (!target) {
        // Only into the account sheet the branch was made for: one opened since holds another.
        if (accountSheet.isCurrent())
            setBranch(branch);
        co_return;
    }
    // That form shows the branch through the store's list, which the save reloads; a branch
    // the read does not hold leaves its choice as it was.
    if (branch && branch->id())
        target->setBankBranchId(QString::fromStdString(*branch->id()));
}

QCoro::Task<> QuickBankSheetsViewModel::pickCreatedBank(std::optional<std::string> id,
                                                        FormSaveGate::Opening branchSheet)
{
    QPointer<QuickBankSheetsViewModel> alive(this);
    // If this read throws, the branch sheet keeps the bank it had.
    co_await getBankList();
    // Only into the branch sheet the bank was made for: one opened since holds another.
    if (alive && branchSheet.isCurrent())
        setBank(id ? finance::findById(m_banks, *id) : std::nullopt);
}

// Everything the save needs later is copied before the post, because opening another sheet during
// the wait replaces the builder and the opener.
QCoro::Task<> QuickBankSheetsViewModel::saveQuickBankAccount()
{
    const ActionModal sheet(m_modals);
    // An empty hold means the gate did not let this save begin, so it ends before anything is
    // written or posted.
    FormSaveGate::Hold saving = finance::beginFormSave(m_savingAccount, m_accountForm);
    if (!saving)
        co_return;
    m_accountForm.writeTo(m_accountBuilder);
    // The form below the sheet now: another sheet opened while this save runs has its own.
    const QPointer<QObject> opener = m_accountOpener;
    const api::BankAccountCreateDto posted = m_accountBuilder.build();
    // Built before the wait, while the branch list is still the one the user chose from.
    const api::BankAccountDto made = madeBankAccount(posted, m_branches, m_definitions);
    QPointer<QuickBankSheetsViewModel> self(this);
    const std::optional<std::string> createdId
        = co_await finance::sendQuickSave(this, sheet, m_accountForm, m_messages,
                                          m_api.group<BankAccountApi>().createBankAccount(posted));
    // From here on the account counts as made, even when createdId is empty; the pick step then
    // has nothing to select.
    if (!self)
        co_return;
    // The account is made: the sheet closes at once, and the lists that offer it follow.
    // Made before the await: a callable built inside the awaited call is destroyed twice.
    auto pick = [this, createdId, made, opener] {
        // The lambda is no coroutine itself: it passes copies to one that takes them by value, so
        // the running task does not depend on the lambda's captures.
        return pickCreatedBankAccount(createdId, made, opener);
    };
    // The backend took it: the read that follows runs outside the gate.
    co_await finance::finishQuickSave(sheet, std::move(saving), m_messages,
                                      "bank_account_add_success", pick);
}

void QuickBankSheetsViewModel::openQuickBankBranchSheetFor(forms::BankAccountForm *accountForm)
{
    openQuickBankBranchSheet();
    // This view model's own form is not stored as a target. Its sheet is filled through setBranch,
    // which also updates the builder and the text.
    if (accountForm != &m_accountForm)
        m_branchTarget = accountForm;
}

void QuickBankSheetsViewModel::openQuickBankBranchSheet()
{
    m_branchTarget = nullptr;
    m_branchBuilder = api::BankBranchCreateDtoBuilder();
    m_branchBuilder.setCompanyId(m_companies.currentCompanyId());
    // Openings noted before this call are no longer current, so a bank still being saved for the
    // previous branch sheet is not put into this one.
    m_savingBranch.reopen();
    m_branchForm.load(m_branchBuilder);
    m_branchForm.setStatus(RecordForm::Status::Idle);
    setBank(std::nullopt);
    runInBackground(getBankList());
    m_modals.showSheet(financeQmlUrl(FinanceQml::QuickBankBranchSheet));
}

QCoro::Task<> QuickBankSheetsViewModel::saveQuickBankBranch()
{
    const ActionModal sheet(m_modals);
    FormSaveGate::Hold saving = finance::beginFormSave(m_savingBranch, m_branchForm);
    if (!saving)
        co_return;
    m_branchForm.writeTo(m_branchBuilder);
    // Copied now, because opening the branch sheet again during the post clears the member.
    const QPointer<forms::BankAccountForm> target = m_branchTarget;
    // Remembers which account sheet is below. If it is opened anew while the branch is being
    // saved, isCurrent is false and the new sheet keeps its own choice.
    const FormSaveGate::Opening accountSheet = m_savingAccount.opening();
    QPointer<QuickBankSheetsViewModel> self(this);
    const std::optional<std::string> createdId = co_await finance::sendQuickSave(
        this, sheet, m_branchForm, m_messages,
        m_api.group<BankApi>().createBankBranch(m_branchBuilder.build()));
    if (!self)
        co_return;
    // The bank-account form offers it through the store's list.
    runInBackground(m_store.getBankBranchList());
    auto pick = [this, createdId, target, accountSheet] {
        return pickCreatedBranch(createdId, target, accountSheet);
    };
    // The backend took it: the read that follows runs outside the gate.
    co_await finance::finishQuickSave(sheet, std::move(saving), m_messages,
                                      "bank_branch_add_success", pick);
}

// Needs no list and no target: a bank is typed in, not chosen, and its save looks only at the
// branch sheet.
void QuickBankSheetsViewModel::openQuickBankSheet()
{
    m_bankBuilder = api::BankCreateDtoBuilder();
    m_bankBuilder.setCompanyId(m_companies.currentCompanyId());
    m_savingBank.reopen();
    m_bankForm.load(m_bankBuilder);
    m_bankForm.setStatus(RecordForm::Status::Idle);
    m_modals.showSheet(financeQmlUrl(FinanceQml::QuickBankSheet));
}

QCoro::Task<> QuickBankSheetsViewModel::saveQuickBank()
{
    const ActionModal sheet(m_modals);
    FormSaveGate::Hold saving = finance::beginFormSave(m_savingBank, m_bankForm);
    if (!saving)
        co_return;
    m_bankForm.writeTo(m_bankBuilder);
    // Taken from the branch gate, not the bank's own, as the new bank goes into the branch sheet
    // below.
    const FormSaveGate::Opening branchSheet = m_savingBranch.opening();
    QPointer<QuickBankSheetsViewModel> self(this);
    const std::optional<std::string> createdId
        = co_await finance::sendQuickSave(this, sheet, m_bankForm, m_messages,
                                          m_api.group<BankApi>().createBank(m_bankBuilder.build()));
    if (!self)
        co_return;
    auto pick = [this, createdId, branchSheet] { return pickCreatedBank(createdId, branchSheet); };
    // The backend took it: the read that follows runs outside the gate.
    co_await finance::finishQuickSave(sheet, std::move(saving), m_messages, "bank_add_success",
                                      pick);
}

QVariantList QuickBankSheetsViewModel::branchChoices() const
{
    QVariantList choices;
    // Branches without an id are left out, since selectBranch finds its record by id.
    for (const auto &branch : m_branches)
        if (branch.id())
            choices.append(bankBranchChoice(branch));
    return choices;
}

QVariantList QuickBankSheetsViewModel::bankChoices() const
{
    QVariantList choices;
    for (const auto &bank : m_banks)
        if (bank.id())
            choices.append(QVariantMap {
                {QStringLiteral("id"), QString::fromStdString(*bank.id())},
                {QStringLiteral("text"), QString::fromStdString(bank.name().value_or(""))}});
    return choices;
}

void QuickBankSheetsViewModel::selectBranch(const QString &branchId)
{
    // An id that is not in the list gives no branch, and so clears the current choice.
    setBranch(finance::findById(m_branches, branchId.toStdString()));
}

void QuickBankSheetsViewModel::selectBank(const QString &bankId)
{
    setBank(finance::findById(m_banks, bankId.toStdString()));
}

// Returns true when the save must not go on, the reverse of its argument, so callers can leave on
// true.
bool QuickBankSheetsViewModel::refuseIncomplete(bool complete)
{
    if (!complete)
        m_messages.showError(translated("required_fields_error"));
    return !complete;
}

void QuickBankSheetsViewModel::submitBankAccount()
{
    // Branch, currency and type are required; account number and IBAN may stay empty.
    if (refuseIncomplete(!m_accountForm.bankBranchId().isEmpty()
                         && isSet(m_accountForm.currencyId()) && isSet(m_accountForm.type())))
        return;
    runAction(m_messages, saveQuickBankAccount());
}

void QuickBankSheetsViewModel::submitBankBranch()
{
    // The bank comes from the builder and the name from the form. A name of spaces only is
    // refused.
    if (refuseIncomplete(m_branchBuilder.bankId() && !m_branchForm.name().trimmed().isEmpty()))
        return;
    runAction(m_messages, saveQuickBankBranch());
}

void QuickBankSheetsViewModel::submitBank()
{
    if (refuseIncomplete(!m_bankForm.name().trimmed().isEmpty()))
        return;
    runAction(m_messages, saveQuickBank());
}

} // namespace brantel
