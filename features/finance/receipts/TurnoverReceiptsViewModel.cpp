/*
 * Lists the turnover receipts of one owner, an act, a bank account or a cash account, and creates,
 * edits, processes, undoes and deletes them. openTurnoverReceipts sets the owner and the first
 * filters, which the list reads then ask with and which initStore copies into a new draft. The
 * typed fields live in m_form and reach m_builder only when a save writes them, while the date is
 * kept apart in m_transactionDate. A write the backend took is followed by a new read of the list
 * or of its row. Work that waits holds the view model through a QPointer and checks after the wait
 * that the company, the page query or the form it began with is still the current one.
 */
#include "features/finance/receipts/TurnoverReceiptsViewModel.h"

#include "api/records/finance/TurnOverReceiptParam.h"
#include "api/records/finance/TurnOverReceiptUpdateDto.h"
#include "api/rest/TurnOverReceiptApi.h"
#include "features/acts/ActStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/AccountRows.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashLists.h"
#include "features/finance/accounts/CashStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace brantel {

namespace {

// A receipt without a type gives an empty key. Credit reads "debt" and any other value
// "need_payment"; the list rows and the form's type choices share this mapping, so both name a
// type alike.
QString transactionTypeKey(const std::optional<api::TurnOverTransactionTypes> &type)
{
    if (!type)
        return {};
    return *type == api::TurnOverTransactionTypes::Credit ? QStringLiteral("debt")
                                                          : QStringLiteral("need_payment");
}

} // namespace

// A receipt that does not say whether it is a draft is offered the entries of one that is not.
std::vector<MenuEntry> turnoverReceiptRowMenuEntries(const api::TurnOverReceiptDto &receipt)
{
    return finance::draftRowMenuEntries(receipt.isDraft().value_or(false), false);
}

// Absent fields turn into plain values, so that the row has the same keys for any receipt: texts
// become empty and the amount 0. A receipt without a type has isDebit false and an empty typeKey,
// so a false isDebit alone does not mean Credit.
QVariantMap turnoverReceiptRow(const api::TurnOverReceiptDto &receipt)
{
    const bool draft = receipt.isDraft().value_or(false);
    return {
        {QStringLiteral("id"), QString::fromStdString(receipt.id().value_or(""))},
        {QStringLiteral("title"), QString::fromStdString(receipt.description().value_or(""))},
        {QStringLiteral("amount"), receipt.amount().value_or(0)},
        {QStringLiteral("currencyCode"),
         QString::fromStdString(receipt.currencyCode().value_or(""))},
        {QStringLiteral("isDebit"),
         receipt.transactionType() == api::TurnOverTransactionTypes::Debit},
        {QStringLiteral("typeKey"), transactionTypeKey(receipt.transactionType())},
        {QStringLiteral("isDraft"), draft},
        {QStringLiteral("statusKey"),
         draft ? QStringLiteral("draft") : QStringLiteral("processed")},
        {QStringLiteral("menu"), menuVariant(turnoverReceiptRowMenuEntries(receipt))},
    };
}

TurnoverReceiptsViewModel::TurnoverReceiptsViewModel(const TurnoverReceiptServices &services,
                                                     QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // The sheet writes the type and the currency into the form itself.
    connect(&m_form, &forms::TurnoverReceiptForm::transactionTypeChanged, this,
            &TurnoverReceiptsViewModel::formChanged);
    connect(&m_form, &forms::TurnoverReceiptForm::currencyIdChanged, this,
            &TurnoverReceiptsViewModel::formChanged);
    // The amount has its own signal, so typing in its field does not make the page read the other
    // form texts again.
    connect(&m_form, &forms::TurnoverReceiptForm::amountChanged, this,
            &TurnoverReceiptsViewModel::amountTextChanged);
    connect(&m_services.companies, &CompanyStore::companyLeft, this,
            &TurnoverReceiptsViewModel::forgetCompanyData);
}

// The order matters: the paging is reset and the owner dropped before the rows are emptied, so
// whoever hears listChanged finds no trace of the old owner. The form part works like initStore,
// but leaves an empty draft without type, period or owner.
void TurnoverReceiptsViewModel::forgetCompanyData()
{
    // The act or account the list was of belongs to the company left, as do its receipts; the
    // date and currency filters stay. The new paging query drops a load still on its way.
    pager.reset();
    m_act.reset();
    m_bankAccount.reset();
    m_cashAccount.reset();
    setList({});
    m_shownChoice.forget(heldChoice());
    emit ownerChanged();
    // So does the form's draft, with the receipt it edited.
    m_builder = api::TurnOverReceiptCreateDtoBuilder();
    m_editing = std::nullopt;
    // A save still waiting for its period or its answer no longer owns the form after this. It
    // then sends nothing if it had not sent yet, and tells no success over the emptied form.
    m_formSaving.reopen();
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit formChanged();
}

// The date is not a field of m_form, so m_form.writeTo does not carry it and each save puts it
// into the builder itself. Setting the same date again emits nothing, which keeps a bound date
// picker from triggering itself.
void TurnoverReceiptsViewModel::setTransactionDate(const QDateTime &date)
{
    if (date == m_transactionDate)
        return;
    m_transactionDate = date;
    emit formChanged();
}

// Changes to the list go through here, so that m_list, the row model and listChanged stay in step.
// m_list is replaced before the signal, and the receipts are copied into a vector because the row
// cache reads them from one.
void TurnoverReceiptsViewModel::setList(QList<api::TurnOverReceiptDto> list)
{
    m_list = std::move(list);
    const std::vector<api::TurnOverReceiptDto> records(m_list.cbegin(), m_list.cend());
    m_rows.showRows(m_rowCache.rows(records, turnoverReceiptRow));
    emit listChanged();
}

// When more than one owner is given, the act goes before the bank account and that before the cash
// account; initStore and reloadOwnerList test them in the same order, and the three must agree.
// Nothing is read here: the method prepares the owner and the filters and opens the page.
void TurnoverReceiptsViewModel::openTurnoverReceipts(std::optional<api::ActDto> act,
                                                     std::optional<api::BankAccountDto> bankAccount,
                                                     std::optional<api::CashAccountDto> cashAccount)
{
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
    // The list starts in the owner's own currency. An owner without a currency, or with an id that
    // currencyFromId does not know, starts in lira.
    m_currencyFilter
        = currency ? currencyFromId(int(*currency)).value_or(CurrencyType::TRY) : CurrencyType::TRY;
    m_start = dateRangeStartDate(m_dateFilter, now());
    m_end = dateRangeEndDate(m_dateFilter, now());
    // The held choice is taken only now, after the range, the currency and both ends of the span
    // are set; taken earlier it would carry the last owner's filters.
    m_shownChoice.forget(heldChoice());
    emit ownerChanged();
    emit filtersChanged();
    m_services.navigator.pushNamed(QStringLiteral("/turnover-receipt"));
}

// A later page keeps the filters as they are and is read directly. A first page may follow a
// changed filter, so it runs under m_shownChoice, whose callback puts the paging, the range, the
// currency and the span back on those of the rows still shown and lets the page show them again.
QCoro::Task<> TurnoverReceiptsViewModel::getTurnoverReceiptList(bool loadMore)
{
    if (loadMore)
        return readTurnoverReceiptList(true);
    return m_shownChoice.run(this, heldChoice(), readTurnoverReceiptList(false),
                             [this](const Choice &shown) {
                                 pager.backToShownLoad();
                                 m_dateFilter = shown.range;
                                 m_currencyFilter = shown.currency;
                                 m_start = shown.start;
                                 m_end = shown.end;
                                 emit filtersChanged();
                             });
}

QCoro::Task<> TurnoverReceiptsViewModel::readTurnoverReceiptList(bool loadMore)
{
    // startPage comes before skip() and query(), because both describe the page just begun. The
    // hold is a local of the coroutine and so lives until the read ends, on whichever path it
    // leaves.
    const FirstPageHold firstPage = pager.startPage(loadMore);
    const int skip = pager.skip();
    const int pageQuery = pager.query();
    // The company is noted before the first wait and compared after the last one, so an answer
    // asked for one company is not shown under another.
    const std::optional<std::string> companyId = m_services.companies.currentCompanyId();
    const auto idOf = [](const auto &account) -> std::optional<std::string> {
        return account ? account->id() : std::nullopt;
    };
    // The filters pass through the pager together with whether this is a later page, and the
    // request uses what comes back instead of the members, which may have changed since the first
    // page. Of the three owner ids, those without an owner stay absent.
    const auto [currency, from, to, actId, bankId, cashId]
        = pager.criteria(loadMore,
                         std::tuple(m_currencyFilter, m_start, m_end, idOf(m_act),
                                    idOf(m_bankAccount), idOf(m_cashAccount)));
    // An end that is not set stays absent and leaves the span open on that side. One that is set
    // is widened to its whole day, so a start at 14:30 also takes in receipts from that morning.
    std::optional<api::DateTime> start;
    std::optional<api::DateTime> end;
    if (from)
        start = apiDate(startOfDay(*from));
    if (to)
        end = apiDate(endOfDay(*to));
    QPointer<TurnoverReceiptsViewModel> self(this);
    const std::optional<std::string> period = co_await m_services.companies.periodForRead(this);
    const auto answer = co_await showOnFailure(
        this, m_services.messages,
        withLoading(m_services.api.group<TurnOverReceiptApi>().getTurnOverReceipts(
            currencyId(currency), skip, PaginationHelper<api::TurnOverReceiptDto>::pageSize, period,
            companyId, actId, bankId, cashId, start, end)));
    // self is tested first, since the pager and the services are members and may be gone. An
    // answer overtaken by a newer query is dropped too: after two quick filter changes only the
    // second one's rows are shown.
    if (!self || !pager.isLatest(pageQuery) || m_services.companies.currentCompanyId() != companyId)
        co_return;
    // An answer without data or items counts as an empty page. mergePage gets the rows held so far
    // and decides from loadMore how the new ones join them.
    QList<api::TurnOverReceiptDto> items;
    if (answer.data && answer.data->items())
        for (const auto &item : *answer.data->items())
            items.append(item);
    setList(pager.mergePage(loadMore, items, m_list));
}

// Each end is settled on its own: a given one wins, a missing one comes from the range type. With
// only a start given, the span runs from it to the type's own end. The members are set before the
// read starts, because it takes its criteria from them.
void TurnoverReceiptsViewModel::setDateFilter(DateRangeFilterType type,
                                              std::optional<QDateTime> start,
                                              std::optional<QDateTime> end)
{
    m_dateFilter = type;
    m_start = start ? start : dateRangeStartDate(type, now());
    m_end = end ? end : dateRangeEndDate(type, now());
    emit filtersChanged();
    runAction(m_services.messages, getTurnoverReceiptList());
}

void TurnoverReceiptsViewModel::setCurrencyFilter(CurrencyType currency)
{
    m_currencyFilter = currency;
    emit filtersChanged();
    runAction(m_services.messages, getTurnoverReceiptList());
}

// The currencies are loaded first, because the form's currency name and code are looked up among
// them. The draft begins as a Debit that is processed on saving, dated now.
QCoro::Task<> TurnoverReceiptsViewModel::initStore()
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await m_services.definitions.getCurrencies();
    if (!self)
        co_return;
    // A fresh builder keeps the amount, description or owner of the receipt edited before from
    // slipping into this one.
    m_builder = api::TurnOverReceiptCreateDtoBuilder();
    m_builder.setTransactionType(api::TurnOverTransactionTypes::Debit)
        .setCompanyPeriodId(m_services.companies.currentCompanyPeriodId())
        .setCompanyId(m_services.companies.currentCompanyId())
        .setAutoProcess(true);
    m_transactionDate = now();
    m_editing = std::nullopt;
    // The receipt type and the owner's id are set as a pair, along with the owner's currency.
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
    m_formSaving.reopen();
    // The form takes its values from the builder, so it is loaded only once the defaults are
    // complete; a field set in the builder later would not show in it.
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit formChanged();
}

// Fills the form from a stored receipt, keeping that receipt's own period and company instead of
// the current ones. m_editing supplies the id the update is sent with.
void TurnoverReceiptsViewModel::editTurnoverReceipt(const api::TurnOverReceiptDto &receipt)
{
    m_editing = receipt;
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
    // A receipt without a date leaves m_transactionDate alone, which after initStore is the moment
    // the form was opened.
    if (receipt.transactionDate())
        m_transactionDate = wallClockOf(*receipt.transactionDate());
    m_formSaving.reopen();
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    emit formChanged();
}

// initStore runs for an edit as well and has to come first, because it clears m_editing and the
// builder that editTurnoverReceipt then fills. The receipt is looked up in the rows after that
// wait; an id not among them leaves the new receipt's form in place.
QCoro::Task<>
TurnoverReceiptsViewModel::openTurnoverReceiptForm(std::optional<std::string> receiptId)
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await initStore();
    if (!self)
        co_return;
    if (receiptId)
        if (const auto receipt = finance::findById(m_list, *receiptId))
            editTurnoverReceipt(*receipt);
    m_services.modals.showSheet(financeQmlUrl(FinanceQml::TurnoverReceiptFormSheet));
}

// A form that does not validate sends nothing and stays open with a hint. Otherwise the mode
// decides between update and create, and the form object goes along for the wait for the period.
void TurnoverReceiptsViewModel::submit(QObject *form)
{
    if (!m_form.validate()) {
        m_services.messages.showError(translated("required_fields_error"));
        return;
    }
    runAction(m_services.messages,
              isUpdateMode() ? updateTurnoverReceipt(form) : createTurnoverReceipt(form));
}

// Puts the period to save with into the builder and tells whether the save may go on. False means
// that nothing has been sent, either because there is no period or because the view model went
// away during the wait; the caller then just ends.
QCoro::Task<bool> TurnoverReceiptsViewModel::takePeriod(std::optional<std::string> own,
                                                        const QObject *form)
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    const auto period = co_await m_services.companies.periodForWrite(own, formOr(form, this));
    if (!self)
        co_return false;
    if (!period) {
        // Nothing went out: the form stays as typed, to be saved again.
        m_form.setStatus(RecordForm::Status::Idle);
        co_return false;
    }
    m_builder.setCompanyPeriodId(period);
    co_return true;
}

QCoro::Task<> TurnoverReceiptsViewModel::createTurnoverReceipt(const QObject *form)
{
    // The sheet is taken before the first wait, so that the close after the save is meant for the
    // one the save began on.
    const ActionModal sheet(m_services.modals);
    // An empty hold means that another save of this form is still under way, so a second tap ends
    // here without sending.
    const FormSaveGate::Hold saving = finance::beginFormSave(m_formSaving, m_form);
    if (!saving)
        co_return;
    QPointer<TurnoverReceiptsViewModel> self(this);
    // A new receipt goes out with the period of the moment it is saved.
    const std::optional<std::string> none;
    const bool hasPeriod = co_await takePeriod(none, form);
    // A form opened again during the wait holds another receipt: nothing of this one went out.
    if (!hasPeriod || !self || !saving.ownsForm())
        co_return;
    // The fields are read after the wait for the period, so the receipt goes out as the form
    // stands at that moment. The date is added separately because it is not part of m_form.
    m_form.writeTo(m_builder);
    m_builder.setTransactionDate(apiDate(m_transactionDate));
    co_await finance::sendQuickSave(
        this, sheet, m_form, m_services.messages,
        m_services.api.group<TurnOverReceiptApi>().createTurnOverReceiptDraft(m_builder.build()));
    if (!self)
        co_return;
    // The reload is started but not awaited: the sheet closes without waiting for it, and a failed
    // read is reported as its own error, not as a failed save.
    runAction(m_services.messages, getTurnoverReceiptList());
    sheet.close();
    reloadOwnerList();
    if (saving.ownsForm())
        m_services.messages.showSuccess(translated("turnover_receipt_add_success"));
}

QCoro::Task<> TurnoverReceiptsViewModel::updateTurnoverReceipt(const QObject *form)
{
    const ActionModal sheet(m_services.modals);
    if (!m_editing)
        co_return;
    const FormSaveGate::Hold saving = finance::beginFormSave(m_formSaving, m_form);
    if (!saving)
        co_return;
    QPointer<TurnoverReceiptsViewModel> self(this);
    // A stored receipt keeps its own period.
    const std::optional<std::string> own = m_builder.companyPeriodId();
    const bool hasPeriod = co_await takePeriod(own, form);
    // m_editing is tested a second time because a company change during the wait empties it, and
    // its id is needed for the body below.
    if (!hasPeriod || !self || !m_editing || !saving.ownsForm())
        co_return;
    m_form.writeTo(m_builder);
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
    co_await finance::sendQuickSave(
        this, sheet, m_form, m_services.messages,
        m_services.api.group<TurnOverReceiptApi>().updateTurnOverReceiptDraft(body));
    if (!self)
        co_return;
    runAction(m_services.messages, getTurnoverReceiptList());
    sheet.close();
    if (saving.ownsForm())
        m_services.messages.showSuccess(translated("turnover_receipt_update_success"));
}

// Builds the list anew with the order kept. A given row takes the place of the one with this id;
// without one the row is left out, so A, B, C with B and no row becomes A, C. An id that is not
// listed changes nothing.
void TurnoverReceiptsViewModel::replaceRows(const std::string &receiptId,
                                            std::optional<api::TurnOverReceiptDto> row)
{
    QList<api::TurnOverReceiptDto> rows;
    for (const auto &listed : m_list) {
        if (listed.id() != receiptId)
            rows.append(listed);
        else if (row)
            rows.append(*row);
    }
    setList(std::move(rows));
}

void TurnoverReceiptsViewModel::markDraft(const std::string &receiptId, bool draft)
{
    for (const auto &listed : m_list)
        if (listed.id() == receiptId) {
            // The changed copy is built before the call, and the loop must end right after it:
            // replaceRows assigns a new m_list, which leaves the iterators of this loop pointing
            // into the old one.
            replaceRows(receiptId, listed.toBuilder().setIsDraft(draft).build());
            return;
        }
}

// Shared course of process and undo. The task comes in already made, and a failure leaves the
// coroutine before the row is touched, so the row keeps its state and its menu. The id is taken by
// value because it is still needed after the waits.
QCoro::Task<> TurnoverReceiptsViewModel::rowCommand(QCoro::Task<> call, std::string receiptId,
                                                    const char *successKey, bool draftAfter)
{
    const ActionModal sheet(m_services.modals);
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await showOnFailure(this, m_services.messages, std::move(call));
    if (!self)
        co_return;
    // The row reads what the backend did at once, so that a failed refresh does not offer the
    // same action again.
    markDraft(receiptId, draftAfter);
    sheet.close();
    // The receipt went through; a row that does not read again is the row's failure.
    reloadOwnerList();
    m_services.messages.showSuccess(translated(successKey));
    co_await refreshAfterWrite(m_services.messages, refreshTurnoverReceipt(receiptId));
}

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

// Without an id nothing is sent and nothing is said. The two directions differ in the request, the
// success text and the draft state the row takes on.
QCoro::Task<> TurnoverReceiptsViewModel::processing(std::optional<std::string> receiptId,
                                                    bool process)
{
    if (!receiptId)
        co_return;
    const api::TurnOverReceiptParam param
        = api::TurnOverReceiptParamBuilder()
              .setId(receiptId)
              .setCompanyId(m_services.companies.currentCompanyId())
              .build();
    // The lambda is a coroutine, so it captures nothing and gets what it needs as parameters:
    // those are kept in the coroutine's own frame, whereas captures would be lost with the lambda
    // object. The body is passed by value for the same reason.
    auto call = [](ApiClient &api, api::TurnOverReceiptParam body, bool process) -> QCoro::Task<> {
        TurnOverReceiptApi group = api.group<TurnOverReceiptApi>();
        // Chosen before the await: a conditional around two awaits is not safe with this compiler.
        auto request
            = process ? group.processTurnOverReceipt(body) : group.undoProcessTurnOverReceipt(body);
        co_await accepted(withLoading(std::move(request)));
    };
    const char *said
        = process ? "turnover_receipt_process_success" : "turnover_receipt_undo_process_success";
    // The draft state afterwards is the opposite of the direction: processing passes false and the
    // row reads "processed", undoing passes true and it reads "draft" again.
    co_await rowCommand(call(m_services.api, param, process), *receiptId, said, !process);
}

QCoro::Task<> TurnoverReceiptsViewModel::deleteTurnoverReceipt(std::optional<std::string> receiptId)
{
    const ActionModal sheet(m_services.modals);
    if (!receiptId)
        co_return;
    QPointer<TurnoverReceiptsViewModel> self(this);
    co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(m_services.api.group<TurnOverReceiptApi>().deleteTurnOverReceipt(
            *receiptId, m_services.companies.currentCompanyId()))));
    if (!self)
        co_return;
    // The row leaves the list at once, before the reload, so a reload that fails does not go on
    // showing a deleted receipt.
    replaceRows(*receiptId, std::nullopt);
    runAction(m_services.messages, getTurnoverReceiptList());
    sheet.close();
    reloadOwnerList();
    m_services.messages.showSuccess(translated("turnover_receipt_delete_success"));
}

// Swaps one listed receipt for the server's current one without reading the pages again. An answer
// without a receipt, or a row that has left the list meanwhile, changes nothing.
QCoro::Task<> TurnoverReceiptsViewModel::refreshTurnoverReceipt(std::string receiptId)
{
    QPointer<TurnoverReceiptsViewModel> self(this);
    const auto answer
        = co_await withLoading(m_services.api.group<TurnOverReceiptApi>().getTurnOverReceiptById(
            receiptId, m_services.companies.currentCompanyId()));
    if (!self || !answer.data || !answer.data->data() || m_list.isEmpty())
        co_return;
    const auto found = std::find_if(m_list.cbegin(), m_list.cend(),
                                    [&](const auto &row) { return row.id() == receiptId; });
    if (found == m_list.cend())
        co_return;
    // The fresh receipt goes to the first place its id was found, and further rows with that id
    // are dropped. With A, B, C, B the position is 1 and the result is A, the new B, C.
    const qsizetype at = found - m_list.cbegin();
    QList<api::TurnOverReceiptDto> rows;
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (i == at)
            rows.append(*answer.data->data());
        else if (m_list[i].id() != receiptId)
            rows.append(m_list[i]);
    }
    setList(std::move(rows));
}

// The owner's own list is read again in the background after a create, a delete, a process or an
// undo. Without an owner, as after a company change, nothing is read.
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

void TurnoverReceiptsViewModel::load(bool loadMore)
{
    // The parameter hides the method of the same name, hence the explicit this.
    if (loadMore)
        this->loadMore();
    else
        runAction(m_services.messages, getTurnoverReceiptList(false));
}

QString TurnoverReceiptsViewModel::ownerName() const
{
    return m_act ? QString::fromStdString(m_act->legalName().value_or("")) : QString();
}

// The days are written in a fixed order of year, month and day, whatever the language. An open end
// gives an empty text, so the dash then stands with nothing on that side.
QString TurnoverReceiptsViewModel::rangeText() const
{
    const auto day = [](const std::optional<QDateTime> &date) {
        return date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    return KitLocale::translate(QStringLiteral("date_between")) + u' ' + day(m_start)
        + QStringLiteral(" - ") + day(m_end) + u' ';
}

void TurnoverReceiptsViewModel::loadMore()
{
    // The read is handed over as a function, so no request starts until m_nextPages calls it.
    m_nextPages.loadMore(pager, m_services.messages,
                         [this] { return getTurnoverReceiptList(true); });
}

void TurnoverReceiptsViewModel::selectDateFilter(int type, const QVariant &start,
                                                 const QVariant &end)
{
    // A value that does not convert to a valid date counts as not given, and setDateFilter then
    // takes that end from the range type.
    const auto dateOf = [](const QVariant &value) -> std::optional<QDateTime> {
        const QDateTime date = value.toDateTime();
        return date.isValid() ? std::optional(date) : std::nullopt;
    };
    setDateFilter(DateRangeFilterType(type), dateOf(start), dateOf(end));
}

void TurnoverReceiptsViewModel::chooseCurrency(int currency)
{
    setCurrencyFilter(CurrencyType(currency));
}

// The numbers are CurrencyType values in the order they are offered; chooseCurrency casts the
// chosen one straight back, so the type is the only contract between the two.
QVariantList TurnoverReceiptsViewModel::currencyChoices() const
{
    return {int(CurrencyType::CAD), int(CurrencyType::JPY), int(CurrencyType::GBP),
            int(CurrencyType::USD), int(CurrencyType::TRY), int(CurrencyType::BGN),
            int(CurrencyType::EUR)};
}

void TurnoverReceiptsViewModel::newReceipt()
{
    runAction(m_services.messages, openTurnoverReceiptForm());
}

// Delete, process and undo share the gate m_saving, so while one of them runs another is not sent,
// even for a different row. An empty id or an unknown action does nothing.
void TurnoverReceiptsViewModel::runRowAction(const QString &action, const QString &receiptId)
{
    if (receiptId.isEmpty())
        return;
    const std::string id = receiptId.toStdString();
    QPointer<TurnoverReceiptsViewModel> self(this);
    if (action == u"delete") {
        ConfirmDialogOptions options;
        options.titleKey = QStringLiteral("are_you_sure");
        options.contentKey = QStringLiteral("are_you_sure_message");
        // The dialog may be answered after the view model is gone, so the callback keeps a
        // QPointer and its own copy of the id, and a refusal ends here.
        options.callback = [self, id](bool confirmed) {
            if (confirmed && self)
                runOnce(self->m_saving, self->m_services.messages,
                        [&self, &id] { return self->deleteTurnoverReceipt(id); });
        };
        m_services.modals.showConfirmDialog(std::move(options));
        return;
    }
    // One write at a time: a second tap while one runs sends nothing.
    if (action == u"process") {
        runOnce(m_saving, m_services.messages, [this, &id] { return processTurnoverReceipt(id); });
        return;
    }
    if (action == u"undo_process") {
        runOnce(m_saving, m_services.messages,
                [this, &id] { return undoProcessTurnoverReceipt(id); });
        return;
    }
    if (action != u"edit")
        return;
    // Editing sends nothing yet and so needs no gate. The timer below is bound to this, so Qt
    // drops the call if the view model is destroyed within the half second.
    closeTopModal(m_services.modals);
    // The row sheet is gone before the form opens.
    QTimer::singleShot(500, this,
                       [this, id] { runAction(m_services.messages, openTurnoverReceiptForm(id)); });
}

QString TurnoverReceiptsViewModel::typeText() const
{
    const QVariant type = m_form.transactionType();
    if (type.isNull())
        return {};
    return KitLocale::translate(
        transactionTypeKey(api::TurnOverTransactionTypes(type.toLongLong())));
}

QString TurnoverReceiptsViewModel::dateText() const
{
    return formatDateTimeShort(m_transactionDate);
}

QString TurnoverReceiptsViewModel::currencyText() const
{
    const auto currency = m_services.definitions.currencyById(formCurrencyId());
    return currency ? QString::fromStdString(currency->name().value_or("")) : QString();
}

QString TurnoverReceiptsViewModel::currencyCode() const
{
    const auto currency = m_services.definitions.currencyById(formCurrencyId());
    return currency ? QString::fromStdString(currency->code().value_or("")) : QString();
}

// A null field means that no currency is chosen and becomes an absent id, instead of the 0 that
// toLongLong would make of it. The currency's name and code are then empty as well.
std::optional<std::int64_t> TurnoverReceiptsViewModel::formCurrencyId() const
{
    const QVariant id = m_form.currencyId();
    return id.isNull() ? std::nullopt : std::optional<std::int64_t>(id.toLongLong());
}

// An unset amount shows as an empty field, while an amount of 0 is formatted like any other
// number.
QString TurnoverReceiptsViewModel::amountText() const
{
    const QVariant amount = m_form.amount();
    return amount.isNull() ? QString() : formatQuantityTr(amount.toDouble());
}

// The ids are the numbers of the enum, the same form in which typeText reads the type back from
// m_form. Debit comes first, as the type a new receipt starts with.
QVariantList TurnoverReceiptsViewModel::transactionTypeChoices() const
{
    QVariantList choices;
    for (const auto type :
         {api::TurnOverTransactionTypes::Debit, api::TurnOverTransactionTypes::Credit})
        choices.append(
            QVariantMap {{QStringLiteral("id"), int(type)},
                         {QStringLiteral("text"), KitLocale::translate(transactionTypeKey(type))}});
    return choices;
}

QVariantList TurnoverReceiptsViewModel::formCurrencyChoices() const
{
    return currencyChoicesOf(m_services.definitions);
}

// Spaces around the text are ignored. An empty text, or one that does not read as an amount, sets
// a null value, so the field counts as unset and not as 0.
void TurnoverReceiptsViewModel::setAmountText(const QString &text)
{
    const QString typed = text.trimmed();
    const std::optional<double> amount = typed.isEmpty() ? std::nullopt : tryParseAmount(typed);
    m_form.setAmount(amount ? QVariant(*amount) : QVariant());
}

} // namespace brantel
