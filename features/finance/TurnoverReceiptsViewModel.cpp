/*
 * Lists the turnover receipts of one owner, which is an act, a bank account or a cash account, and
 * drives the form that adds or changes one. openTurnoverReceipts sets owner and filters and pushes
 * the page, and load fetches the rows. The form starts in initStore, which fills m_builder with
 * the owner's defaults; editTurnoverReceipt then overwrites them for an existing receipt. On
 * submit the form writes back into the same builder, from which the request is made. Saves and row
 * commands refresh the rows afterwards.
 */
#include "features/finance/TurnoverReceiptsViewModel.h"

#include "api/records/finance/TurnOverReceiptParam.h"
#include "api/records/finance/TurnOverReceiptUpdateDto.h"
#include "api/rest/TurnOverReceiptApi.h"
#include "features/acts/ActStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/BankStore.h"
#include "features/finance/CashStore.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/FinanceFeature.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

// A date the backend keeps as the wall-clock time it was given, marked UTC: the same wall-clock
// time again, so that saving a receipt unchanged sends back the date it had.
QDateTime wallClockOf(const api::DateTime &date)
{
    // UTC serves only to read the clock digits, which are then put into a local time unchanged.
    // 14:30 stays 14:30, where a conversion in a zone three hours ahead would give 17:30.
    const QDateTime utc
        = QDateTime::fromMSecsSinceEpoch(date.microsecondsSinceEpoch() / 1000, Qt::UTC);
    return QDateTime(utc.date(), utc.time());
}

} // namespace

TurnoverReceiptsViewModel::TurnoverReceiptsViewModel(const TurnoverReceiptServices &services,
                                                     QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

void TurnoverReceiptsViewModel::setTransactionDate(const QDateTime &date)
{
    // An equal date emits nothing, so a date field that writes its own value back does not set off
    // another round of updates.
    if (date == m_transactionDate)
        return;
    m_transactionDate = date;
    emit formChanged();
}

void TurnoverReceiptsViewModel::setList(QList<api::TurnOverReceiptDto> list)
{
    m_list = std::move(list);
    emit listChanged();
}

void TurnoverReceiptsViewModel::openTurnoverReceipts(std::optional<api::ActDto> act,
                                                     std::optional<api::BankAccountDto> bankAccount,
                                                     std::optional<api::CashAccountDto> cashAccount)
{
    // All three are replaced, so an owner from an earlier opening does not linger. Where more than
    // one is given, the act comes before the bank account and that before the cash account, here
    // as in initStore and reloadOwnerList.
    m_act = std::move(act);
    m_bankAccount = std::move(bankAccount);
    m_cashAccount = std::move(cashAccount);
    std::optional<std::int64_t> currency;
    if (m_act)
        currency = m_act->mainCurrencyId();
    else if (m_bankAccount)
        currency = m_bankAccount->currencyId();
    else if (m_cashAccount)
        currency = m_cashAccount->currencyId();
    m_dateFilter = DateRangeFilterType::today;
    // The list starts in the owner's currency. An owner without a currency, or with an id that
    // currencyFromId does not know, gets TRY.
    m_currencyFilter
        = currency ? currencyFromId(int(*currency)).value_or(CurrencyType::TRY) : CurrencyType::TRY;
    m_start = dateRangeStartDate(m_dateFilter, now());
    m_end = dateRangeEndDate(m_dateFilter, now());
    emit ownerChanged();
    emit filtersChanged();
    // The rows are not fetched here; that happens through load.
    m_services.navigator.pushNamed(QStringLiteral("/turnover-receipt"));
}

QCoro::Task<> TurnoverReceiptsViewModel::getTurnoverReceiptList(bool loadMore)
{
    const int skip = pager.skipCount(loadMore);
    // An owner that is not set gives no id, so the request is narrowed by the owner at hand alone.
    const auto idOf = [](const auto &account) -> std::optional<std::string> {
        return account ? account->id() : std::nullopt;
    };
    std::optional<api::DateTime> start;
    std::optional<api::DateTime> end;
    // The stored ends may carry a time of day, so they are widened to whole days here: a start at
    // 14:20 asks from the beginning of that day.
    if (m_start)
        start = apiDate(startOfDay(*m_start));
    if (m_end)
        end = apiDate(endOfDay(*m_end));
    QPointer<TurnoverReceiptsViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_services.messages,
        withLoading(m_services.api.group<TurnOverReceiptApi>().getTurnOverReceipts(
            currencyId(m_currencyFilter), skip, PaginationHelper<api::TurnOverReceiptDto>::pageSize,
            m_services.companies.currentCompanyPeriodId(), m_services.companies.currentCompanyId(),
            idOf(m_act), idOf(m_bankAccount), idOf(m_cashAccount), start, end)));
    // The view model may be gone once the reply is there, so no member is touched before this
    // check.
    if (!self)
        co_return;
    QList<api::TurnOverReceiptDto> items;
    if (answer.data && answer.data->items())
        for (const auto &item : *answer.data->items())
            items.append(item);
    setList(pager.mergePage(loadMore, items, m_list));
}

void TurnoverReceiptsViewModel::setDateFilter(DateRangeFilterType type,
                                              std::optional<QDateTime> start,
                                              std::optional<QDateTime> end)
{
    m_dateFilter = type;
    // Each end falls back to the preset's by itself, so a caller may give just one.
    m_start = start ? start : dateRangeStartDate(type, now());
    m_end = end ? end : dateRangeEndDate(type, now());
    emit filtersChanged();
    // Without loadMore the list starts again from the first page, as the rows shown belong to the
    // old filter.
    runAction(m_services.messages, getTurnoverReceiptList());
}

void TurnoverReceiptsViewModel::setCurrencyFilter(CurrencyType currency)
{
    m_currencyFilter = currency;
    emit filtersChanged();
    runAction(m_services.messages, getTurnoverReceiptList());
}

QCoro::Task<> TurnoverReceiptsViewModel::initStore()
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    // The only await comes first: from the new builder to formChanged all runs in one go, so
    // nothing else sees a half-filled form.
    co_await m_services.definitions.getCurrencies();
    if (!self)
        co_return;
    // A new builder, so no amount, description or owner id of an earlier receipt remains.
    m_builder = api::TurnOverReceiptCreateDtoBuilder();
    m_builder.setTransactionType(api::TurnOverTransactionTypes::Debit)
        .setCompanyPeriodId(m_services.companies.currentCompanyPeriodId())
        .setCompanyId(m_services.companies.currentCompanyId())
        .setAutoProcess(true);
    m_transactionDate = now();
    m_editing = std::nullopt;
    // Receipt type, owner id and currency are set together, so they cannot name different owners.
    // Without an owner all three stay unset.
    if (m_act)
        m_builder.setReceiptType(api::TurnOverReceiptTypes::Act)
            .setActId(m_act->id())
            .setCurrencyId(m_act->mainCurrencyId());
    else if (m_bankAccount)
        m_builder.setReceiptType(api::TurnOverReceiptTypes::BankAccount)
            .setBankAccountId(m_bankAccount->id())
            .setCurrencyId(m_bankAccount->currencyId());
    else if (m_cashAccount)
        m_builder.setReceiptType(api::TurnOverReceiptTypes::CashAccount)
            .setCashAccountId(m_cashAccount->id())
            .setCurrencyId(m_cashAccount->currencyId());
    // Loaded once the builder is complete, since the form takes its values from there; the status
    // left by an earlier save is then reset.
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit formChanged();
}

void TurnoverReceiptsViewModel::editTurnoverReceipt(const api::TurnOverReceiptDto &receipt)
{
    m_editing = receipt;
    // Starts from an empty builder again, so the defaults of initStore, such as Debit and the
    // automatic processing, do not slip into the edited receipt.
    m_builder = api::TurnOverReceiptCreateDtoBuilder();
    m_builder.setCompanyPeriodId(receipt.companyPeriodId())
        .setCompanyId(receipt.companyId())
        .setAmount(receipt.amount())
        .setCurrencyId(receipt.currencyId())
        .setDescription(receipt.description())
        .setReceiptType(receipt.receiptType())
        .setTransactionType(receipt.transactionType())
        .setActId(receipt.actId())
        .setBankAccountId(receipt.bankAccountId())
        .setCashAccountId(receipt.cashAccountId());
    // A receipt without a date keeps the current time that initStore has just set when the form is
    // opened.
    if (receipt.transactionDate())
        m_transactionDate = wallClockOf(*receipt.transactionDate());
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit formChanged();
}

QCoro::Task<>
TurnoverReceiptsViewModel::openTurnoverReceiptForm(std::optional<std::string> receiptId)
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    // Runs for an edit too, since it loads the currencies and sets the default date that
    // editTurnoverReceipt may leave in place.
    co_await initStore();
    if (!self)
        co_return;
    // The receipt is taken from the rows already loaded and not fetched again.
    if (receiptId)
        if (const auto receipt = finance::findById(m_list, *receiptId))
            editTurnoverReceipt(*receipt);
    m_services.modals.showSheet(financeQmlUrl(FinanceQml::TurnoverReceiptFormSheet));
}

void TurnoverReceiptsViewModel::submit()
{
    // Checked before a save coroutine is created, because a QCoro task starts running as soon as
    // it is made.
    if (!m_form.validate()) {
        m_services.messages.showInfo(translated("required_fields_error"));
        return;
    }
    runAction(m_services.messages,
              isUpdateMode() ? updateTurnoverReceipt() : createTurnoverReceipt());
}

QCoro::Task<> TurnoverReceiptsViewModel::createTurnoverReceipt()
{
    // When beginFormSave refuses, the builder stays untouched and nothing is sent.
    if (!finance::beginFormSave(m_form))
        co_return;
    m_form.writeTo(m_builder);
    // The date is kept outside the form's fields, so writeTo does not bring it and it is added
    // here.
    m_builder.setTransactionDate(apiDate(m_transactionDate));
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await finance::sendQuickSave(
        this, m_form, m_services.messages,
        m_services.api.group<TurnOverReceiptApi>().createTurnOverReceiptDraft(m_builder.build()));
    if (!self)
        co_return;
    // Started as an action of its own and not awaited, so the sheet closes at once and a failing
    // reload does not hold back the success message of a receipt that was saved.
    runAction(m_services.messages, getTurnoverReceiptList());
    closeTopModal(m_services.modals);
    reloadOwnerList();
    m_services.messages.showSuccess(translated("turnover_receipt_add_success"));
}

QCoro::Task<> TurnoverReceiptsViewModel::updateTurnoverReceipt()
{
    // m_editing is tested first, so without a receipt to update the form's save is not even begun.
    if (!m_editing || !finance::beginFormSave(m_form))
        co_return;
    m_form.writeTo(m_builder);
    // The update has its own builder type, so each value is carried over by hand below. A new form
    // field has to be added there and in editTurnoverReceipt, or an update leaves it out.
    m_builder.setTransactionDate(apiDate(m_transactionDate));
    // A changed receipt stays a draft.
    const api::TurnOverReceiptUpdateDto body = api::TurnOverReceiptUpdateDtoBuilder()
                                                   .setCompanyPeriodId(m_builder.companyPeriodId())
                                                   .setCompanyId(m_builder.companyId())
                                                   .setAmount(m_builder.amount())
                                                   .setCurrencyId(m_builder.currencyId())
                                                   .setDescription(m_builder.description())
                                                   .setReceiptType(m_builder.receiptType())
                                                   .setTransactionType(m_builder.transactionType())
                                                   .setTransactionDate(m_builder.transactionDate())
                                                   .setActId(m_builder.actId())
                                                   .setBankAccountId(m_builder.bankAccountId())
                                                   .setCashAccountId(m_builder.cashAccountId())
                                                   .setId(m_editing->id())
                                                   .setAutoProcess(false)
                                                   .build();
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await finance::sendQuickSave(
        this, m_form, m_services.messages,
        m_services.api.group<TurnOverReceiptApi>().updateTurnOverReceiptDraft(body));
    if (!self)
        co_return;
    // Unlike after an add, the owner's list is not reloaded here; the update is sent with
    // automatic processing off.
    runAction(m_services.messages, getTurnoverReceiptList());
    closeTopModal(m_services.modals);
    m_services.messages.showSuccess(translated("turnover_receipt_update_success"));
}

QCoro::Task<> TurnoverReceiptsViewModel::rowCommand(QCoro::Task<> call, std::string receiptId,
                                                    const char *successKey)
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await showOnFailure(this, m_services.messages, std::move(call));
    if (!self)
        co_return;
    // The command has gone through by now, so the modal closes without waiting for the row to be
    // read again.
    closeTopModal(m_services.modals);
    // The receipt went through; a row that does not read again only ends quietly.
    try {
        // Fetching just this row keeps the pages loaded so far, where a list reload would start
        // again from the first.
        co_await refreshTurnoverReceipt(receiptId);
    } catch (...) {
        // Ending here also skips the reload of the owner's list and the success message.
        co_return;
    }
    if (!self)
        co_return;
    reloadOwnerList();
    m_services.messages.showSuccess(translated(successKey));
}

// Not a coroutine itself: it returns the task of processing, so awaiting it awaits the whole
// command. The same goes for undoProcessTurnoverReceipt.
QCoro::Task<>
TurnoverReceiptsViewModel::processTurnoverReceipt(std::optional<std::string> receiptId)
{
    return processing(std::move(receiptId), true);
}

QCoro::Task<>
TurnoverReceiptsViewModel::undoProcessTurnoverReceipt(std::optional<std::string> receiptId)
{
    return processing(std::move(receiptId), false);
}

QCoro::Task<> TurnoverReceiptsViewModel::processing(std::optional<std::string> receiptId,
                                                    bool process)
{
    // Needed before the id is dereferenced for rowCommand; a row without an id ends without a
    // request or message.
    if (!receiptId)
        co_return;
    const api::TurnOverReceiptParam param
        = api::TurnOverReceiptParamBuilder()
              .setId(receiptId)
              .setCompanyId(m_services.companies.currentCompanyId())
              .build();
    // The body and the flag are parameters by value and live in this coroutine's frame,
    // independent of the caller's variables.
    auto call = [](ApiClient &api, api::TurnOverReceiptParam body, bool process) -> QCoro::Task<> {
        TurnOverReceiptApi group = api.group<TurnOverReceiptApi>();
        // Chosen before the await: a conditional around two awaits is not safe with this compiler.
        auto request
            = process ? group.processTurnOverReceipt(body) : group.undoProcessTurnOverReceipt(body);
        co_await accepted(withLoading(std::move(request)));
    };
    co_await rowCommand(call(m_services.api, param, process), *receiptId,
                        process ? "turnover_receipt_process_success"
                                : "turnover_receipt_undo_process_success");
}

// Does not go through rowCommand, because that reads the receipt again afterwards and a deleted
// one cannot be read. The list is reloaded instead.
QCoro::Task<> TurnoverReceiptsViewModel::deleteTurnoverReceipt(std::optional<std::string> receiptId)
{
    if (!receiptId)
        co_return;
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(m_services.api.group<TurnOverReceiptApi>().deleteTurnOverReceipt(
            *receiptId, m_services.companies.currentCompanyId()))));
    if (!self)
        co_return;
    runAction(m_services.messages, getTurnoverReceiptList());
    closeTopModal(m_services.modals);
    reloadOwnerList();
    m_services.messages.showSuccess(translated("turnover_receipt_delete_success"));
}

QCoro::Task<> TurnoverReceiptsViewModel::refreshTurnoverReceipt(std::string receiptId)
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    const auto answer
        = co_await withLoading(m_services.api.group<TurnOverReceiptApi>().getTurnOverReceiptById(
            receiptId, m_services.companies.currentCompanyId()));
    // Tested after the await, since the rows may have changed meanwhile. Without a usable reply
    // the old row stays as it is.
    if (!self || !answer.data || !answer.data->data() || m_list.isEmpty())
        co_return;
    const auto found = std::find_if(m_list.cbegin(), m_list.cend(),
                                    [&](const auto &row) { return row.id() == receiptId; });
    // The receipt may have left the list, for instance after a change of filter; it is not added
    // back then.
    if (found == m_list.cend())
        co_return;
    const qsizetype at = found - m_list.cbegin();
    QList<api::TurnOverReceiptDto> rows;
    // The new version takes the place of the first row with this id, and further rows with the
    // same id are dropped. Refreshing A in A, B, A gives the new A and then B.
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (i == at)
            rows.append(*answer.data->data());
        else if (m_list[i].id() != receiptId)
            rows.append(m_list[i]);
    }
    setList(std::move(rows));
}

// Runs in the background, so the caller goes straight on to its success message without waiting
// for the owner's list. Without an owner nothing is reloaded.
void TurnoverReceiptsViewModel::reloadOwnerList()
{
    if (m_act)
        runInBackground(m_services.acts.getActList(
            {api::ActTypes::Customer, api::ActTypes::Supplier, api::ActTypes::CustomerAndSupplier,
             api::ActTypes::Carrier}));
    else if (m_bankAccount)
        runInBackground(m_services.banks.getBankAccountList());
    else if (m_cashAccount)
        runInBackground(m_services.cash.getCashAccountList());
}

// Entry for callers that do not await: runAction takes over the task. With loadMore the next page
// is merged into the rows, otherwise the list begins anew.
void TurnoverReceiptsViewModel::load(bool loadMore)
{
    runAction(m_services.messages, getTurnoverReceiptList(loadMore));
}

} // namespace brantel
