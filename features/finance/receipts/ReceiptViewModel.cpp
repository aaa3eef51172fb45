/*
 * Runs the list, the form and the row commands of money collections and payments, two kinds of
 * receipt that share one view model and differ in the settings their constructors hand over. The
 * list is read page by page for the current company, and every answer is checked against the
 * newest query and company before it is shown. The form edits a draft kept in m_draft: field
 * signals write into it, and showDraft loads it back into the form after code has changed it.
 * Saving goes from save through submitForm and the conversion preview to createDraft or
 * updateDraftReceipt, then afterSave. Coroutines hold a QPointer to the view model and check it
 * after an await, since the page may have gone meanwhile.
 */
#include "features/finance/receipts/ReceiptViewModel.h"

#include "features/acts/ActQueryStore.h"

#include "net/AcceptedAnswer.h"

#include "api/records/finance/PaymentReceiptParam.h"
#include "api/records/finance/PaymentReceiptUpdateDto.h"
#include "api/records/framework/ExportPaymentReceiptListFilterDto.h"
#include "api/rest/ActBalanceApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/PaymentReceiptApi.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/AccountRows.h"
#include "features/finance/DefinitionSaves.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashLists.h"
#include "features/finance/accounts/CashStore.h"
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>

#include <cmath>

namespace brantel {

namespace {

// An empty or unreadable text gives none, and then rangeStart or rangeEnd falls back to the chosen
// range type for that end alone. A day that does not exist, such as the 31st of a 30-day month, is
// refused the same way, because QDate::fromString returns an invalid date for it.
std::optional<QDate> receiptDayOf(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

std::vector<MenuEntry> receiptRowMenuEntries(const api::PaymentReceiptDto &receipt)
{
    return finance::draftRowMenuEntries(receipt.isDraft().value_or(false), true);
}

// Turns a receipt into the map one list row is drawn from. A receipt that does not say whether it
// is a draft is treated as processed, both in its status and in its menu.
QVariantMap receiptRow(const api::PaymentReceiptDto &receipt)
{
    const bool draft = receipt.isDraft().value_or(false);
    QString date;
    if (const auto &when = receipt.transactionDate())
        date = dateOnlyText(wallClockOf(*when));
    // The amount goes out without its sign, so -250 shows as 250. A missing amount becomes 0 too,
    // and hasAmount is what tells it from a real zero.
    return {
        {QStringLiteral("id"), QString::fromStdString(receipt.id().value_or(""))},
        {QStringLiteral("actName"), QString::fromStdString(receipt.actName().value_or(""))},
        {QStringLiteral("date"), date},
        {QStringLiteral("hasAmount"), receipt.amount().has_value()},
        {QStringLiteral("amount"), std::fabs(receipt.amount().value_or(0))},
        {QStringLiteral("currencyCode"),
         QString::fromStdString(receipt.currencyCode().value_or(""))},
        {QStringLiteral("isDraft"), draft},
        {QStringLiteral("statusKey"),
         draft ? QStringLiteral("draft") : QStringLiteral("processed")},
        {QStringLiteral("menu"), menuVariant(receiptRowMenuEntries(receipt))},
    };
}

// The services are held for the whole life of the view model, so they must outlive it. The draft
// is wired to the form last, once all members exist.
ReceiptViewModel::ReceiptViewModel(ReceiptKind kind, const ReceiptServices &services,
                                   QObject *parent)
    : QObject(parent)
    , m_kind(std::move(kind))
    , m_api(services.api)
    , m_messages(services.messages)
    , m_modals(services.modals)
    , m_navigator(services.navigator)
    , m_companies(services.companies)
    , m_definitions(services.definitions)
    , m_banks(services.banks)
    , m_cash(services.cash)
    , m_exchange(services.exchange)
    , m_quickActs(services.quickActs)
    , m_acts(services.acts)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
    // An account made on the spot from the form is offered at once.
    connect(&m_banks, &BankStore::bankAccountListChanged, this, &ReceiptViewModel::formChanged);
    connect(&m_cash, &CashStore::cashAccountListChanged, this, &ReceiptViewModel::formChanged);
    // Leaving a company must clear the list and the draft at once, because both hold ids that mean
    // nothing under the next company.
    connect(&m_companies, &CompanyStore::companyLeft, this, &ReceiptViewModel::forgetCompanyData);
    connectFormToDraft();
}

// The order matters: the paging query is renewed first, so an answer still on its way fails
// isLatest in readList and cannot refill the list emptied here.
void ReceiptViewModel::forgetCompanyData()
{
    // The filters stay; the last company's receipts and total go, and a load still on its way
    // is dropped by the new paging query.
    pager.reset();
    m_list.clear();
    m_count = 0;
    m_total = 0;
    showRows();
    // The remembered choice is replaced by the present one, so that a later failed load does not
    // go back to a choice whose rows have just been cleared.
    m_shownChoice.forget({m_range, filter, m_currency, m_searchText});
    emit listChanged();
    // The draft held the last company's ids (its company, period, act, accounts): it starts
    // over, under the new company when the form is open on one.
    emptyDraft();
    // An open form is begun again only when there is a company to begin it under; after a plain
    // sign-off the emptied draft is left as it is.
    if (m_formOpen && m_companies.currentCompanyId())
        runAction(m_messages, startOverUnderNewCompany());
}

// Waits until the new company's periods are known, then opens the form as a fresh one with
// startOver set, which keeps openFormAt from pushing a second form page over the one already in
// the stack.
QCoro::Task<> ReceiptViewModel::startOverUnderNewCompany()
{
    QPointer<ReceiptViewModel> self(this);
    const bool loaded = co_await m_companies.waitForCompanyPeriods(this);
    // Another company came meanwhile (its own start-over runs), or the page has gone.
    if (!self || !loaded || !m_formOpen)
        co_return;
    // Without a period nothing of the form could be saved: the user is told now. A read that
    // failed tells nothing of the company's periods; the save reads them again.
    if (m_companies.periodsState() == CompanyStore::PeriodsState::NoActivePeriod)
        m_messages.showError(KitLocale::translate(QStringLiteral("company_period_missing")));
    co_await openFormAt(std::nullopt, true);
}

// Wires the direction from form to draft; showDraft is the other one. Each signal copies its own
// field, so ids and currencies that the form does not hold survive the user's typing.
void ReceiptViewModel::connectFormToDraft()
{
    using Draft = api::PaymentReceiptCreateDtoBuilder;
    using Form = forms::PaymentReceiptForm;
    // A field the form changes goes into the draft alone, an emptied text as none; the draft's
    // other fields stay as they were set.
    const auto follow = [this](auto changed, auto write) {
        // The form can write itself only as a whole, so it writes into a scratch builder first and
        // the field's own function takes one value from there. Writing straight into m_draft would
        // let a change of the amount also overwrite the other fields.
        connect(&m_form, changed, this, [this, write] {
            Draft typed;
            m_form.writeTo(typed);
            write(m_draft, typed);
        });
    };
    follow(&Form::accountTypeChanged,
           [](Draft &draft, Draft &typed) { draft.setAccountType(typed.accountType()); });
    follow(&Form::cashAccountIdChanged, [](Draft &draft, Draft &typed) {
        draft.setCashAccountId(finance::noneIfEmpty(typed.cashAccountId()));
    });
    follow(&Form::bankAccountIdChanged, [](Draft &draft, Draft &typed) {
        draft.setBankAccountId(finance::noneIfEmpty(typed.bankAccountId()));
    });
    follow(&Form::amountChanged,
           [](Draft &draft, Draft &typed) { draft.setAmount(typed.amount()); });
    follow(&Form::currencyExchangeRateChanged, [](Draft &draft, Draft &typed) {
        draft.setCurrencyExchangeRate(typed.currencyExchangeRate());
    });
    follow(&Form::descriptionChanged, [](Draft &draft, Draft &typed) {
        draft.setDescription(finance::noneIfEmpty(typed.description()));
    });
    // The type decides which account the page asks for.
    connect(&m_form, &Form::accountTypeChanged, this, &ReceiptViewModel::formChanged);
    connect(&m_form, &Form::amountChanged, this, &ReceiptViewModel::amountTextChanged);
    connect(&m_form, &Form::currencyExchangeRateChanged, this, &ReceiptViewModel::rateTextChanged);
}

// Has to follow any change made to m_draft in code, or the fields keep showing the old values. The
// signal is for what is worked out from the draft and has no form field, such as the account names
// and whether a rate is shown.
void ReceiptViewModel::showDraft()
{
    m_form.load(m_draft);
    emit formChanged();
}

ReceiptViewModel::~ReceiptViewModel() = default;

void ReceiptViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

// Exports by company, receipt type and date range; the search text, the currency and the other
// filter fields are not part of the request.
QCoro::Task<> ReceiptViewModel::exportReceiptList()
{
    // Both ends are taken once, before the await, so the saved file is labelled with the range
    // that was asked for even if the user picks another one while the export is running.
    const QDateTime start = rangeStart();
    const QDateTime end = rangeEnd();
    const api::ExportPaymentReceiptListFilterDto body
        = api::ExportPaymentReceiptListFilterDtoBuilder()
              .setCompanyId(m_companies.currentCompanyId())
              .setType(m_kind.receiptType)
              .setTransactionDateStart(apiDate(start))
              .setTransactionDateEnd(apiDate(end))
              .build();
    QPointer<ReceiptViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<PaymentReceiptApi>().exportPaymentReceiptListFile(body)));
    if (!self)
        co_return;
    saveExcelExport(*m_folders, m_messages, answer.data,
                    KitLocale::translate(QString::fromLatin1(m_kind.keyPrefix)), start, end);
}

// Builds the translation key from the kind's prefix and the command's suffix: "payment" with
// "_draft_add_success" becomes "payment_draft_add_success". A new suffix therefore needs a text
// for each of the two prefixes.
QString ReceiptViewModel::successText(const char *suffix) const
{
    return KitLocale::translate(QString::fromLatin1(m_kind.keyPrefix) + QLatin1String(suffix));
}

// A day typed in the filter sheet wins over the range type. That is why applyDateRangeFilterType
// has to empty the filter: with a day left in it the newly chosen range would have no effect on
// this end.
QDateTime ReceiptViewModel::rangeStart() const
{
    if (filter.startDate)
        return QDateTime(*filter.startDate, QTime(0, 0));
    return startOfDay(dateRangeStartDate(m_range, now()));
}

// Mirrors rangeStart for the other end. A typed end day counts up to 23:59:59, so picking the same
// day for both ends covers that whole day rather than a single moment.
QDateTime ReceiptViewModel::rangeEnd() const
{
    if (filter.endDate)
        return QDateTime(*filter.endDate, QTime(23, 59, 59));
    return endOfDay(dateRangeEndDate(m_range, now()));
}

// A next page goes straight to readList, because it belongs to the choice already on screen. A
// first page goes through loadForChoice, which can bring the former filters back.
QCoro::Task<> ReceiptViewModel::loadList(std::optional<QString> searchText, bool loadMore)
{
    if (loadMore)
        return readList(std::move(searchText), true);
    return loadForChoice(std::move(searchText), false);
}

// Pairs a first-page read with the choice it was made for. A search hands over an empty callback,
// so the typed text and the filters stay; for a changed filter the callback restores pager, range,
// filter, currency and search text to those of the rows shown.
QCoro::Task<> ReceiptViewModel::loadForChoice(std::optional<QString> searchText, bool bySearch)
{
    // Taken before readList is called: a QCoro task starts running at once, and the search text is
    // moved into it.
    Choice chosen {m_range, filter, m_currency, searchText};
    auto read = readList(std::move(searchText), false);
    if (bySearch)
        return m_shownChoice.run(this, std::move(chosen), std::move(read), [](const Choice &) {});
    return m_shownChoice.run(this, std::move(chosen), std::move(read), [this](const Choice &shown) {
        // The pager goes back together with the filters, so that the next page asked for continues
        // the rows on screen and not the load that was given up.
        pager.backToShownLoad();
        m_range = shown.range;
        filter = shown.filter;
        m_currency = shown.currency;
        m_searchText = shown.searchText;
        emit filtersChanged();
        // The total names the currency of the rows shown.
        emit listChanged();
    });
}

// Reads one page and puts it into the list. Without a company nothing is asked and the rows stay
// as they are.
QCoro::Task<> ReceiptViewModel::readList(std::optional<QString> searchText, bool loadMore)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // Held until the coroutine ends, whichever way it ends. The offset and the query number are
    // read right after it, since another load may move the pager while this one waits.
    const FirstPageHold firstPage = pager.startPage(loadMore);
    const int skip = pager.skip();
    const int pageQuery = pager.query();
    if (!loadMore)
        m_searchText = std::move(searchText);
    // The request uses the values criteria returns instead of the members, which the user may have
    // changed since the first page. Pages read with different filters or a moved date range would
    // not join into one list.
    const auto [searched, asked, currency, start, end] = pager.criteria(
        loadMore, std::tuple(m_searchText, filter, m_currency, rangeStart(), rangeEnd()));
    std::optional<std::string> actName;
    if (searched && !searched->isEmpty())
        actName = searched->toStdString();
    // The filter has two states but the request has three: on asks for receipts that are not
    // drafts, while off or unset sends none, which leaves drafts and processed receipts together.
    // Sending true for off would list drafts alone.
    const std::optional<bool> isDraft
        = asked.processedOnly.value_or(false) ? std::optional<bool>(false) : std::nullopt;
    const api::List<api::PaymentReceiptTypes> types(
        std::vector<api::PaymentReceiptTypes>(1, m_kind.receiptType));
    QPointer<ReceiptViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<PaymentReceiptApi>().getPaymentReceipts(
            std::nullopt, companyId, std::nullopt, actName, asked.vknTckn, currencyId(currency),
            apiDate(start), apiDate(end), types, isDraft, skip,
            PaginationHelper<api::PaymentReceiptDto>::pageSize)));
    // Three things can make the answer stale: the view model is gone, a newer query was started,
    // or the company changed. In each case the rows and totals shown are left to whoever owns them
    // now.
    if (!self || !pager.isLatest(pageQuery) || m_companies.currentCompanyId() != companyId)
        co_return;
    const auto &page = answer.data;
    QList<api::PaymentReceiptDto> items;
    if (page && page->items())
        for (const auto &item : *page->items())
            items.append(item);
    // Count and total come from the answer and are not added up from the rows, which hold just the
    // pages loaded so far. An answer without a page sets both to 0.
    m_count = page ? int(page->totalCount().value_or(0)) : 0;
    m_total = page ? page->totalAmount().value_or(0) : 0;
    // The helper decides between adding to the rows held and replacing them, so the old list has
    // to be passed in for a first page as well.
    m_list = pager.mergePage(loadMore, items, m_list);
    showRows();
    emit listChanged();
}

// Must run after each change of m_list, because the view reads m_rows and not the records. The
// rows go through the cache, with receiptRow as the function that makes one.
void ReceiptViewModel::showRows()
{
    const std::vector<api::PaymentReceiptDto> records(m_list.cbegin(), m_list.cend());
    m_rows.showRows(m_rowCache.rows(records, receiptRow));
}

// The sum is written with the chosen filter currency's name and put in place of @TOTAL in the
// translated sentence, so each language can place it where it reads best.
QString ReceiptViewModel::totalText() const
{
    AmountFormat format;
    format.withoutSymbol = false;
    format.symbol = currencyDisplayName(m_currency);
    return KitLocale::translate(QStringLiteral("total"))
        .replace(QStringLiteral("@TOTAL"), formatAmount(m_total, format));
}

QString ReceiptViewModel::rangeText() const
{
    return KitLocale::translate(QStringLiteral("date_between")) + u' ' + dateOnlyText(rangeStart())
        + QStringLiteral(" - ") + dateOnlyText(rangeEnd());
}

void ReceiptViewModel::load()
{
    runAction(m_messages, loadList());
}

// The load is passed as a function rather than a task, because a QCoro task would already be
// running before the helper could decide whether a next page is due. The current search text goes
// along, so the next page is one of the same search.
void ReceiptViewModel::loadMore()
{
    m_nextPages.loadMore(pager, m_messages, [this] { return loadList(m_searchText, true); });
}

// An emptied search box means no search at all, not a search for an empty name. The flag marks the
// load as a search, so that loadForChoice leaves the filters alone.
void ReceiptViewModel::search(const QString &text)
{
    runAction(m_messages, loadForChoice(text.isEmpty() ? std::nullopt : std::optional(text), true));
}

// The number comes from the page and is cast unchecked, so it has to be one of the values of
// DateRangeFilterType. The same holds for chooseCurrency.
void ReceiptViewModel::chooseDateRange(int type)
{
    runAction(m_messages, applyDateRangeFilterType(DateRangeFilterType(type)));
}

void ReceiptViewModel::chooseCurrency(int currency)
{
    runAction(m_messages, applyCurrencyType(CurrencyType(currency)));
}

// Listed in the order in which they are offered, as the numbers chooseCurrency casts back.
QVariantList ReceiptViewModel::currencyChoices() const
{
    return {int(CurrencyType::CAD), int(CurrencyType::JPY), int(CurrencyType::GBP),
            int(CurrencyType::USD), int(CurrencyType::TRY), int(CurrencyType::BGN),
            int(CurrencyType::EUR)};
}

void ReceiptViewModel::exportList()
{
    closeTopModal(m_modals);
    runAction(m_messages, exportReceiptList());
}

void ReceiptViewModel::newReceipt()
{
    runAction(m_messages, openForm());
}

// Carries out what was picked in a row's menu. Deleting asks first and leaves the row's sheet open
// below the question; the other actions close the sheet and then start. An action name not handled
// here closes the sheet and does nothing more.
void ReceiptViewModel::runRowAction(const QString &action, const QString &receiptId)
{
    if (receiptId.isEmpty())
        return;
    const std::string id = receiptId.toStdString();
    QPointer<ReceiptViewModel> self(this);
    if (action == u"delete") {
        ConfirmDialogOptions options;
        options.titleKey = QStringLiteral("are_you_sure");
        options.contentKey = QStringLiteral("are_you_sure_message");
        // The dialog may be answered after the page has gone, hence the QPointer. The work is
        // given to runOnce as a function, since a task made here would have sent its request
        // before the guard m_deleting was looked at.
        options.callback = [self, id](bool confirmed) {
            if (confirmed && self)
                runOnce(self->m_deleting, self->m_messages,
                        [self, id] { return self->deletePaymentReceiptDraft(id); });
        };
        m_modals.showConfirmDialog(std::move(options));
        return;
    }
    closeTopModal(m_modals);
    // The sheet is gone before the work starts.
    QTimer::singleShot(500, this, [this, action, id] {
        if (action == u"edit")
            runAction(m_messages, openForm(id));
        else if (action == u"process")
            runOnce(m_processing, m_messages,
                    [this, id] { return processPaymentReceiptDraft(id); });
        else if (action == u"undo_process")
            runOnce(m_undoing, m_messages,
                    [this, id] { return undoProcessPaymentReceiptDraft(id); });
    });
}

// Stored for the next load and nothing else: no rows are read until the sheet is applied. An
// emptied field becomes none, so that no empty number is sent as a condition.
void ReceiptViewModel::setFilterVknTckn(const QString &text)
{
    filter.vknTckn = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
}

void ReceiptViewModel::setFilterProcessedOnly(bool on)
{
    filter.processedOnly = on;
    emit filtersChanged();
}

void ReceiptViewModel::applyFilter(const QString &startText, const QString &endText)
{
    runAction(m_messages, applyFilterSheet(startText, endText));
}

// Brings the rows in line with a write the backend has accepted, before the list is read again.
// With draftAfter set the row stays and changes its state; without it the row is taken out. An id
// that is not in the list changes nothing.
void ReceiptViewModel::showCommandDone(const std::optional<std::string> &receiptId,
                                       std::optional<bool> draftAfter)
{
    QList<api::PaymentReceiptDto> rows;
    for (const auto &receipt : m_list) {
        if (receipt.id() != receiptId)
            rows.append(receipt);
        else if (draftAfter)
            rows.append(receipt.toBuilder().setIsDraft(*draftAfter).build());
    }
    // Worked out before the new rows are moved in, from how many were dropped. With 20 of 45
    // receipts loaded, a deletion leaves 19 rows and lowers the count to 44; a change of state
    // drops none and keeps 45.
    m_count = std::max(0, m_count - int(m_list.size() - rows.size()));
    m_list = std::move(rows);
    showRows();
}

// The common course of processing, undoing and deleting: wait for the write, correct the row, tell
// the user, reload the list and then the act's balances. The call arrives as a task that is
// already running.
QCoro::Task<> ReceiptViewModel::command(QCoro::Task<> call, const char *successSuffix,
                                        bool closeSheet, std::optional<std::string> balancesOf,
                                        std::optional<std::string> receiptId,
                                        std::optional<bool> draftAfter)
{
    // Made before the first await, while the sheet the command came from is still there, so that
    // the later close does not hit a sheet opened in the meantime.
    const ActionModal sheet(m_modals);
    QPointer<ReceiptViewModel> self(this);
    // Nothing below looks at a result, so all that follows counts on the write having gone
    // through.
    co_await showOnFailure(this, m_messages, std::move(call));
    if (!self)
        co_return;
    // The row reads what the backend did at once: a failed reload does not offer it again.
    showCommandDone(receiptId, draftAfter);
    if (closeSheet)
        sheet.close();
    m_messages.showSuccess(successText(successSuffix));
    // From here on the write is done, so the two reloads are wrapped separately from it. The
    // balances come after the list and are skipped when the command named no act.
    co_await refreshAfterWrite(m_messages, loadList());
    if (!self || !balancesOf)
        co_return;
    co_await refreshAfterWrite(m_messages, m_acts.refreshActBalances(balancesOf));
}

// Finds the act in the rows held, so it has to be asked before the write. After undoing, a list
// filtered to processed receipts may no longer contain the receipt. A receipt without an act, or
// one not loaded, gives none and no balances are read.
std::optional<std::string> ReceiptViewModel::actOfListed(const std::optional<std::string> &id) const
{
    for (const auto &receipt : m_list)
        if (id && receipt.id() == id)
            return receipt.actId();
    return std::nullopt;
}

// Needs a company and an id, and ends silently without them. Once accepted, the row is shown as
// processed by passing false for the draft state.
QCoro::Task<> ReceiptViewModel::processPaymentReceiptDraft(std::optional<std::string> receiptId)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !receiptId)
        co_return;
    const api::PaymentReceiptParam param
        = api::PaymentReceiptParamBuilder().setId(receiptId).setCompanyId(companyId).build();
    // The lambda captures nothing and takes all it needs as parameters. Parameters are kept in the
    // coroutine's frame, whereas captures live in the lambda object, which may be gone when the
    // request returns.
    auto call = [](ApiClient &api, api::PaymentReceiptParam body) -> QCoro::Task<> {
        co_await accepted(withLoading(api.group<PaymentReceiptApi>().processPaymentReceipt(body)));
    };
    // Processed, the receipt moves its act's balances in the act list.
    co_await command(call(m_api, param), "_draft_process_success", false, actOfListed(receiptId),
                     receiptId, false);
}

QCoro::Task<> ReceiptViewModel::undoProcessPaymentReceiptDraft(std::optional<std::string> receiptId)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    const api::PaymentReceiptParam param
        = api::PaymentReceiptParamBuilder().setId(receiptId).setCompanyId(companyId).build();
    auto call = [](ApiClient &api, api::PaymentReceiptParam body) -> QCoro::Task<> {
        co_await accepted(
            withLoading(api.group<PaymentReceiptApi>().undoProcessPaymentReceipt(body)));
    };
    // The reverse of processing: the row becomes a draft again, and with it the menu offers what a
    // draft allows. The act's balances are read again here too.
    co_await command(call(m_api, param), "_draft_undo_process_success", false,
                     actOfListed(receiptId), receiptId, true);
}

// Passes no draft state, which makes showCommandDone remove the row, and no act, so the balances
// are not read again.
QCoro::Task<> ReceiptViewModel::deletePaymentReceiptDraft(std::optional<std::string> receiptId)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId || !receiptId)
        co_return;
    auto call = [](ApiClient &api, std::string id, std::string company) -> QCoro::Task<> {
        co_await accepted(
            withLoading(api.group<PaymentReceiptApi>().deletePaymentReceipt(id, company)));
    };
    // The row's sheet, still open under the confirmation, closes once the list is back.
    co_await command(call(m_api, *receiptId, *companyId), "_draft_delete_success", true,
                     std::nullopt, receiptId, std::nullopt);
}

// Not a coroutine: GCC 12 at -O3 takes the reset filter's strings, moved inside a coroutine
// frame, for uninitialised.
QCoro::Task<> ReceiptViewModel::openFromSettings()
{
    QPointer<ReceiptViewModel> self(this);
    // The list opens over the page it was asked from, not over one opened meanwhile.
    const ActionPage page(m_navigator);
    // The currencies are read before the list is opened, since the page names and offers them.
    co_await m_definitions.getCurrencies();
    if (!self)
        co_return;
    // Range and filter start afresh on each opening. For collections the rows are loaded before
    // the page is pushed, so it appears with its content.
    m_range = DateRangeFilterType::today;
    filter = ReceiptFilter();
    // Payments keep the currency they had and load on their page.
    if (!m_kind.isPayment) {
        m_currency = CurrencyType::TRY;
        emit filtersChanged();
        co_await loadList();
        if (!self)
            co_return;
    } else {
        emit filtersChanged();
    }
    // Asked after all the waiting: if the user has moved to another page by now, the list is
    // prepared but not pushed on top of it.
    if (!page.isOnTop())
        co_return;
    m_navigator.pushNamed(m_kind.isPayment ? QStringLiteral("/payment")
                                           : QStringLiteral("/get-money"));
}

// The whole filter is emptied, not only its two days: the number typed there and the
// processed-only choice go as well. The days must go, because rangeStart and rangeEnd prefer them
// to the range set here.
QCoro::Task<> ReceiptViewModel::applyDateRangeFilterType(DateRangeFilterType type)
{
    m_range = type;
    filter = ReceiptFilter();
    emit filtersChanged();
    return loadList();
}

// Shows the new currency first and then loads. If the former choice is put back, filtersChanged is
// sent again from loadForChoice.
QCoro::Task<> ReceiptViewModel::applyCurrencyType(CurrencyType type)
{
    m_currency = type;
    emit filtersChanged();
    co_await loadList();
}

// Both texts are references to the caller's strings, so they are read before the first await. The
// sheet closes after the load, which lets the user correct the filter when the load did not work.
QCoro::Task<> ReceiptViewModel::applyFilterSheet(const QString &startText, const QString &endText)
{
    const ActionModal sheet(m_modals);
    filter.startDate = receiptDayOf(startText);
    filter.endDate = receiptDayOf(endText);
    // Marks the range as typed by hand. When only one day was given, the other end is still worked
    // out from this range type.
    m_range = DateRangeFilterType::other;
    emit filtersChanged();
    QPointer<ReceiptViewModel> self(this);
    co_await loadList();
    if (self)
        sheet.close();
}

// Fills an emptied draft with cash, the current company and period, the present moment and
// immediate processing. With a default cash account the account and the amount share its currency,
// so no rate is needed at the start. Without one, the account and the currency stay unset and
// missingFormFields names them. The form shows none of this until showDraft runs.
void ReceiptViewModel::applyNewDraftDefaults()
{
    m_draft.setAccountType(api::PaymentAccountTypes::Cash)
        .setReceiptType(m_kind.receiptType)
        .setCompanyId(m_companies.currentCompanyId())
        .setCompanyPeriodId(m_companies.currentCompanyPeriodId())
        .setTransactionDate(apiDate(QDateTime::currentDateTime()))
        .setAutoProcess(true);
    if (const auto account = m_cash.defaultCashAccount())
        m_draft.setCashAccountId(account->id())
            .setCurrencyId(account->currencyId())
            .setExchangeCurrencyId(account->currencyId());
}

QCoro::Task<> ReceiptViewModel::initStore()
{
    // Each call starts its request as the task is made, so the loads run side by side and the wait
    // lasts about as long as the slowest of them.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_banks.getBankAccountList());
    loads.push_back(m_cash.getCashAccountList());
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getCountries());
    loads.push_back(m_definitions.getCountryDetail(1));
    // A foreign amount takes its rate from the day's rates, so they are there from the start.
    loads.push_back(m_definitions.getCurrencyRate());
    co_await withLoading(awaitAll(std::move(loads)));
}

// None means that the backend answered without a receipt; openFormAt then goes on with a new
// draft.
QCoro::Task<std::optional<api::PaymentReceiptDto>>
ReceiptViewModel::loadPaymentReceipt(std::string receiptId)
{
    const auto answer
        = co_await showOnFailure(this, m_messages,
                                 withLoading(m_api.group<PaymentReceiptApi>().getPaymentReceiptById(
                                     receiptId, m_companies.currentCompanyId())));
    co_return answer.data ? answer.data->data() : std::nullopt;
}

// Starts the form over without opening or closing its page. The edited receipt is dropped along
// with the draft; if it stayed, the next save would update that receipt with the new values.
void ReceiptViewModel::emptyDraft()
{
    m_editing.reset();
    m_selectedAct.reset();
    m_selectedActBalance.reset();
    m_draft = api::PaymentReceiptCreateDtoBuilder();
    m_exchangeRateText.clear();
    m_form.setStatus(RecordForm::Status::Idle);
    // Another form: a preview or a save of the one before, still under way, is that one's.
    m_previewing.reopen();
    m_saving.reopen();
    m_exchange.formOpened();
    showDraft();
}

QCoro::Task<> ReceiptViewModel::openForm(std::optional<std::string> receiptId)
{
    return openFormAt(std::move(receiptId), false);
}

// Prepares a new draft or a stored receipt and then decides whether and where to show it. The
// draft is emptied before any waiting, so nothing of the form before can be sent while the lists
// load.
QCoro::Task<> ReceiptViewModel::openFormAt(std::optional<std::string> receiptId, bool startOver)
{
    emptyDraft();
    QPointer<ReceiptViewModel> self(this);
    // The form opens over the page it was asked from; begun on the form itself, it fills it
    // wherever the user is.
    const ActionPage page(m_navigator);
    const bool onItsForm = m_navigator.currentRoute() == QString::fromLatin1(m_kind.formRoute);
    co_await showOnFailure(this, m_messages, initStore());
    if (!self)
        co_return;
    // Has to wait for initStore, because the default cash account comes from the list loaded
    // there.
    applyNewDraftDefaults();
    // Payments read a draft to edit only for a current company.
    const bool canRead
        = m_kind.receiptType == api::PaymentReceiptTypes::Proceed || m_companies.currentCompanyId();
    if (receiptId && canRead) {
        const std::optional<api::PaymentReceiptDto> receipt
            = co_await loadPaymentReceipt(*receiptId);
        if (!self)
            co_return;
        if (receipt) {
            m_editing = receipt;
            // Begun from an empty builder, so a default set above does not mix with the stored
            // receipt. What is not copied below, such as immediate processing, does not carry
            // over.
            m_draft = api::PaymentReceiptCreateDtoBuilder();
            m_draft.setCompanyPeriodId(receipt->companyPeriodId())
                .setCompanyId(receipt->companyId())
                .setActId(receipt->actId())
                .setActName(receipt->actName())
                .setActVknTckn(receipt->actVknTckn())
                .setBankAccountId(receipt->bankAccountId())
                .setCashAccountId(receipt->cashAccountId())
                .setAmount(receipt->amount())
                .setCurrencyId(receipt->currencyId())
                .setDescription(receipt->description())
                .setTransactionDate(wallClockApiDate(receipt->transactionDate()))
                .setReceiptType(receipt->receiptType())
                .setExchangeCurrencyId(receipt->exchangeCurrencyId())
                .setCurrencyExchangeRate(receipt->currencyExchangeRate())
                .setAccountType(receipt->accountType());
            // The receipt holds just the act's id, while the card needs the act and its balances.
            // Both are read before the form is shown.
            if (receipt->actId()) {
                const auto act = co_await showOnFailure(
                    m_messages,
                    withLoading(m_api.group<ActQueryApi>().getActById(*receipt->actId())));
                if (!self)
                    co_return;
                m_selectedAct = act.data ? act.data->data() : std::nullopt;
                co_await loadActBalances(m_selectedAct);
                if (!self)
                    co_return;
            }
        }
    }
    // Taken together with onItsForm, which was noted at the start. Opened from the list and then
    // left, both are false and nothing is shown. Begun on the form and then left, the form is
    // still filled for the way back, but no page is pushed and no picker opens.
    const bool onTop = page.isOnTop();
    if (!onTop && !onItsForm)
        co_return;
    showDraft();
    // Set before the push below: formPageShown begins a new form when this is false, and would
    // throw away the draft just prepared.
    m_formOpen = true;
    const QString formRoute = QString::fromLatin1(m_kind.formRoute);
    // A form starting over under another page keeps its own page there; the user finds it new
    // on the way back.
    if (startOver && m_navigator.currentRoute() != formRoute
        && m_navigator.stackNames().contains(formRoute))
        co_return;
    // A page opened by its route alone asks for the form in place. Nothing opens over a page
    // the user went to meanwhile, the act picker neither.
    if (!onTop)
        co_return;
    if (m_navigator.currentRoute() != formRoute)
        m_navigator.pushNamed(formRoute);
    // A stored receipt is opened to be edited, so the act picker is offered for new ones alone.
    if (isUpdateMode())
        co_return;
    // Made before the await: a callable built inside the awaited call is destroyed twice.
    QuickActViewModel::OnSelect onSelect = [self](api::ActDto act) {
        if (self)
            runAction(self->m_messages, self->selectAct(std::move(act)));
    };
    co_await m_quickActs.openPicker(std::move(onSelect), m_kind.actTypes, false);
}

// Without an act it returns at once and leaves the card as it was. Otherwise it reads the act's
// balances for the period that reads use and builds the card's summary from them. An answer
// without items gives a summary with an empty list, so the card still appears.
QCoro::Task<> ReceiptViewModel::loadActBalances(std::optional<api::ActDto> act)
{
    if (!act)
        co_return;
    QPointer<ReceiptViewModel> self(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<ActBalanceApi>().getActBalances(act->id(), period)));
    if (!self)
        co_return;
    const auto items = answer.data ? answer.data->items().value_or(api::List<api::ActBalanceDto>())
                                   : api::List<api::ActBalanceDto>();
    m_selectedActBalance = ActBalanceSummary(*act, balancesOfAct(items, act->id()));
    showDraft();
}

// Puts the act into the draft and shows it before its balances are read, so the form does not wait
// for the request. The act is passed by value because it is used again after the await.
QCoro::Task<> ReceiptViewModel::selectAct(api::ActDto act)
{
    m_selectedAct = act;
    m_draft.setActId(act.id());
    showDraft();
    QPointer<ReceiptViewModel> self(this);
    co_await loadActBalances(act);
    if (self)
        applyCashAccountForAct(act);
}

// Picks the first cash account in the act's main currency, else the default one. An act without a
// main currency matches no account, because accounts without a currency are passed over, and gets
// the default. With neither, the draft's accounts and currencies stay as they were.
void ReceiptViewModel::applyCashAccountForAct(const api::ActDto &act)
{
    std::optional<api::CashAccountDto> chosen;
    for (const auto &account : m_cash.cashAccountList())
        if (account.currencyId() && account.currencyId() == act.mainCurrencyId()) {
            chosen = account;
            break;
        }
    if (!chosen)
        chosen = m_cash.defaultCashAccount();
    if (chosen)
        m_draft.setCashAccountId(chosen->id())
            .setCurrencyId(chosen->currencyId())
            .setExchangeCurrencyId(chosen->currencyId());
    // The type goes to cash even if a bank account was chosen. A bank account id left in the draft
    // does no harm, as sentDraft leaves it out.
    m_draft.setAccountType(api::PaymentAccountTypes::Cash);
    showDraft();
}

// Works out the rate anew from the amount's currency (ex) and the account's (cur), replacing any
// rate typed before. For a company whose main currency is the lira and a dollar rate of 40, a lira
// amount on a dollar account gets 1 ÷ 40 = 0.025, and a dollar amount on a lira account gets 40.
void ReceiptViewModel::updateExchangeRateField()
{
    constexpr std::int64_t lira = 949;
    const std::optional<std::int64_t> ex = m_draft.exchangeCurrencyId();
    const std::optional<std::int64_t> cur = m_draft.currencyId();
    std::optional<double> rate;
    // Takes two equal foreign currencies as well, and a currency not yet chosen counts as foreign
    // here.
    if (ex != lira && cur != lira) {
        // Between two foreign currencies the app proposes 1.
        m_draft.setCurrencyExchangeRate(1.0);
        m_exchangeRateText = QStringLiteral("1,000");
        showDraft();
        return;
    }
    // Two equal foreign currencies were handled above, so this is reached with both in lira. The
    // text is emptied because no rate is asked for.
    if (ex == cur) {
        m_draft.setCurrencyExchangeRate(1.0);
        m_exchangeRateText.clear();
        showDraft();
        return;
    }
    const auto &company = m_companies.currentCompany();
    const std::optional<std::int64_t> mainCurrency
        = company ? company->mainCurrencyId() : std::nullopt;
    auto forexOf = [this](std::optional<std::int64_t> currency) -> std::optional<double> {
        for (const auto &entry : m_definitions.currencyRates())
            if (entry.currencyId() == currency)
                return entry.forexSelling();
        return std::nullopt;
    };
    if (ex == mainCurrency) {
        // Without a day's rate above 0 the rate stays empty: the required rate asks for one.
        const std::optional<double> forex = forexOf(cur);
        // Checked before dividing: a day's rate of 0 would otherwise give an infinite rate.
        rate = forex && *forex > 0 ? std::optional<double>(1.0 / *forex) : std::nullopt;
    } else {
        rate = forexOf(ex);
        if (rate && *rate <= 0)
            rate.reset();
    }
    // The draft keeps the full number and only the text is rounded. At a day's rate of 30 it holds
    // 0.033333… while four decimals read 0.0333.
    m_draft.setCurrencyExchangeRate(rate);
    AmountFormat format;
    format.decimalDigits = 4;
    m_exchangeRateText = rate ? formatAmount(*rate, format) : QString();
    showDraft();
}

// Works on a copy, so m_draft keeps both account ids and the form still shows the former account
// when the user switches the type back. Without a type the bank account is the one left out, since
// isBank is then false.
api::PaymentReceiptCreateDto ReceiptViewModel::sentDraft() const
{
    // A receipt names one account, the one its type says.
    api::PaymentReceiptCreateDtoBuilder draft = m_draft.build().toBuilder();
    if (isBank())
        draft.setCashAccountId(std::nullopt);
    else
        draft.setBankAccountId(std::nullopt);
    return draft.build();
}

// Makes sure that a period can be written to, then opens the preview of the conversion. Nothing is
// sent until the user applies the preview.
QCoro::Task<> ReceiptViewModel::submitForm(const QObject *form)
{
    // Refused before the preview: the save could send nothing. One wait for the period at a
    // time: a second tap meanwhile opens no second preview.
    FormSaveGate::Hold previewing = m_previewing.enter();
    if (!previewing)
        co_return;
    QPointer<ReceiptViewModel> self(this);
    // A mark of the form as it is now. It is copied into the callback, which can tell from it
    // whether the form was started over while the preview was open.
    const FormSaveGate::Opening opening = previewing.opening();
    const bool hasPeriod = co_await takeDraftPeriod(form, opening);
    if (!self || !hasPeriod)
        co_return;
    // Given back before the preview opens, because the guard covers the wait for the period and
    // not the time the user spends reading.
    previewing.release();
    ExchangeCurrencyModel model;
    model.operation = m_kind.operation;
    model.actId = m_draft.actId();
    model.currencyId = m_draft.currencyId();
    model.exchangeCurrencyId = m_draft.exchangeCurrencyId();
    // The accounts come from the draft as it will be sent, so the preview names the one account
    // that will really be used.
    const api::PaymentReceiptCreateDto sent = sentDraft();
    model.cashAccountId = sent.cashAccountId();
    model.bankAccountId = sent.bankAccountId();
    model.currencyExchangeRate = m_draft.currencyExchangeRate();
    model.amount = m_draft.amount();
    model.receiptType = m_kind.receiptType;
    // The captures live in this callable and not in the coroutine's frame, so they are used before
    // the first await and not after it.
    model.onApply = [self, opening]() -> QCoro::Task<> {
        if (!self)
            co_return;
        closeTopModal(self->m_modals);
        // The preview of a form left since: the form holds another draft, not the one shown.
        if (!opening.isCurrent())
            co_return;
        // A second apply while a save is running gets no hold and ends here. The hold is then
        // moved into the save, which keeps the gate closed until afterSave releases it.
        FormSaveGate::Hold saving = self->m_saving.enter();
        if (!saving)
            co_return;
        // A draft saved once is updated from then on, even when the list after it failed.
        if (self->isUpdateMode())
            co_await self->updateDraftReceipt(std::move(saving));
        else
            co_await self->createDraft(std::move(saving));
    };
    co_await m_exchange.open(std::move(model));
}

// Handles the page first and the lists after it, so the user need not wait for two more requests.
// The act's id is handed in, because the draft may already belong to another form.
QCoro::Task<> ReceiptViewModel::afterSave(ActionPage page, const char *successSuffix,
                                          FormSaveGate::Hold saving,
                                          std::optional<std::string> actId)
{
    // The write is answered: the form's next save may go while the lists are read again.
    saving.release();
    const bool ownsForm = saving.ownsForm();
    // The success page takes the form's place, so its return leads where the form came from. A
    // page the user went to meanwhile is not replaced, nor one that holds another form now.
    if (!page.isOnTop())
        page.leave();
    else if (ownsForm)
        m_navigator.pushReplacementNamed(
            QStringLiteral("/payment-receipt-success"),
            QVariantMap {{QStringLiteral("isPayment"),
                          m_kind.isPayment ? QStringLiteral("true") : QStringLiteral("false")}});
    if (ownsForm)
        m_messages.showSuccess(successText(successSuffix));
    QPointer<ReceiptViewModel> self(this);
    co_await refreshAfterWrite(m_messages, loadList());
    if (!self)
        co_return;
    // The receipt is processed at once: the act's balances in the act list moved with it.
    co_await refreshAfterWrite(m_messages, m_acts.refreshActBalances(actId));
}

// Settles the period the receipt is written to and stores it in the draft. False means stop: no
// period could be had, or the draft is no longer the one the wait began for. submitForm asks once
// before the preview and the save asks again, as the preview may have been open for long.
QCoro::Task<bool> ReceiptViewModel::takeDraftPeriod(const QObject *form,
                                                    FormSaveGate::Opening opening)
{
    QPointer<ReceiptViewModel> self(this);
    const std::optional<std::string> company = m_draft.companyId();
    // A stored receipt keeps its own period; one begun in the form takes the company's of the
    // moment it is saved.
    // Named before the wait: GCC 12 mishandles temporaries inside a co_await.
    const std::optional<std::string> own = m_editing ? m_draft.companyPeriodId() : std::nullopt;
    const auto period = co_await m_companies.periodForWrite(own, formOr(form, this));
    // The company and the opening are compared after the wait, since a switch of company empties
    // the draft and the period found would then go into a draft of another company.
    if (!self || !period || m_draft.companyId() != company || !opening.isCurrent())
        co_return false;
    m_draft.setCompanyPeriodId(period);
    co_return true;
}

QCoro::Task<> ReceiptViewModel::createDraft(FormSaveGate::Hold saving)
{
    QPointer<ReceiptViewModel> self(this);
    const ActionPage page(m_navigator);
    const bool hasPeriod = co_await takeDraftPeriod(nullptr, saving.opening());
    if (!self || !hasPeriod)
        co_return;
    // Building leaves the draft as typed, whatever the answer.
    const api::PaymentReceiptCreateDto body = sentDraft();
    const auto answer = co_await showOnFailure(
        this, m_messages,
        accepted(withLoading(m_api.group<PaymentReceiptApi>().createPaymentReceiptDraft(body))));
    if (!self)
        co_return;
    // The saved receipt is the form's from now on: a second save updates it. A form opened
    // since holds another draft, which this save did not send.
    const std::optional<std::string> newId
        = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    if (saving.ownsForm()) {
        // The id alone is enough: the fields of an update come from the draft, and the draft
        // already holds the period this save used.
        m_editing = api::PaymentReceiptDtoBuilder().setId(newId).build();
        emit formChanged();
    }
    co_await afterSave(page, "_draft_add_success", std::move(saving), body.actId());
}

// Sends the draft under the id of the edited receipt. The opening is checked twice for that
// receipt, because starting the form over during the wait drops it.
QCoro::Task<> ReceiptViewModel::updateDraftReceipt(FormSaveGate::Hold saving)
{
    if (!m_editing)
        co_return;
    QPointer<ReceiptViewModel> self(this);
    const ActionPage page(m_navigator);
    const bool hasPeriod = co_await takeDraftPeriod(nullptr, saving.opening());
    if (!self || !hasPeriod || !m_editing)
        co_return;
    const api::PaymentReceiptCreateDto draft = sentDraft();
    api::PaymentReceiptUpdateDtoBuilder update;
    // The account's type is not among the fields set; which kind of account it is shows in which
    // of the two ids sentDraft left in place.
    update.setCompanyPeriodId(draft.companyPeriodId())
        .setCompanyId(draft.companyId())
        .setActId(draft.actId())
        .setBankAccountId(draft.bankAccountId())
        .setCashAccountId(draft.cashAccountId())
        .setAmount(draft.amount())
        .setCurrencyId(draft.currencyId())
        .setDescription(draft.description())
        .setTransactionDate(draft.transactionDate())
        .setExchangeCurrencyId(draft.exchangeCurrencyId())
        .setCurrencyExchangeRate(draft.currencyExchangeRate())
        .setAutoProcess(draft.autoProcess())
        .setId(m_editing->id());
    co_await showOnFailure(
        this, m_messages,
        accepted(withLoading(
            m_api.group<PaymentReceiptApi>().updatePaymentReceiptDraft(update.build()))));
    if (self)
        co_await afterSave(page, "_draft_updated_success", std::move(saving), draft.actId());
}

namespace {

// The same currency id as lira in updateExchangeRateField. The two must stay equal, or the rate
// button and the computed rate would treat different currencies as the lira.
constexpr std::int64_t receiptLira = 949;

QString cashAccountName(const api::CashAccountDto &account)
{
    return QString::fromStdString(account.currencyName().value_or("")) + u' '
        + QString::fromStdString(account.typeName().value_or(""));
}

// A typed amount as the form holds it: none for an empty text or one that does not read.
QVariant amountOf(const QString &text)
{
    const QString typed = text.trimmed();
    const std::optional<double> amount = typed.isEmpty() ? std::nullopt : tryParseAmount(typed);
    return amount ? QVariant(*amount) : QVariant();
}

} // namespace

bool ReceiptViewModel::isBank() const
{
    return m_draft.accountType() == api::PaymentAccountTypes::Bank;
}

QString ReceiptViewModel::accountTypeText() const
{
    if (!m_draft.accountType())
        return {};
    return isBank() ? translated("payment_type_bank") : translated("payment_type_cash");
}

// An id that is not in the loaded list gives an empty text. The constructor forwards the store's
// list signal as formChanged, so the name appears once the list has arrived.
QString ReceiptViewModel::cashAccountText() const
{
    if (const auto id = m_draft.cashAccountId())
        if (const auto account = finance::findById(m_cash.cashAccountList(), *id))
            return cashAccountName(*account);
    return {};
}

QString ReceiptViewModel::bankAccountText() const
{
    if (const auto id = m_draft.bankAccountId())
        if (const auto account = finance::findById(m_banks.bankAccountList(), *id))
            return QString::fromStdString(account->generatedName().value_or(""));
    return {};
}

QString ReceiptViewModel::dateText() const
{
    return formatDateTimeShort(transactionDateValue());
}

// Names the currency of the typed amount, which may differ from the account's; the sign below
// follows the same field.
QString ReceiptViewModel::currencyText() const
{
    const auto currency = m_definitions.currencyById(m_draft.exchangeCurrencyId());
    return currency ? QString::fromStdString(currency->name().value_or("")) : QString();
}

QString ReceiptViewModel::currencySymbol() const
{
    const auto currency = m_definitions.currencyById(m_draft.exchangeCurrencyId());
    return currency ? currencySign(QString::fromStdString(currency->code().value_or("")))
                    : QString();
}

// Read from the form and not from the draft. No amount gives an empty field, whereas a typed 0 is
// shown as a number.
QString ReceiptViewModel::amountText() const
{
    const QVariant amount = m_form.amount();
    return amount.isNull() ? QString() : formatNumberTr(amount.toDouble(), 2);
}

// The comma in the fixed text is the decimal sign: it reads as one with three decimals, not as a
// thousand. Other rates are written with four decimals.
QString ReceiptViewModel::rateText() const
{
    const QVariant rate = m_form.currencyExchangeRate();
    // Between two foreign currencies the proposed 1 reads as the recompute writes it.
    if (showsRate() && !rate.isNull() && rate.toDouble() == 1.0 && !showsRateSheet())
        return QStringLiteral("1,000");
    AmountFormat format;
    format.decimalDigits = 4;
    return rate.isNull() ? QString() : formatAmount(rate.toDouble(), format);
}

bool ReceiptViewModel::showsRate() const
{
    return m_draft.currencyId() != m_draft.exchangeCurrencyId();
}

// For a dollar account and a euro amount the rate field is shown without this button, since the
// day's rates are given against the lira. One of the two sides has to be the lira.
bool ReceiptViewModel::showsRateSheet() const
{
    return showsRate()
        && (m_draft.currencyId() == receiptLira || m_draft.exchangeCurrencyId() == receiptLira);
}

QVariantMap ReceiptViewModel::actRow() const
{
    return m_selectedActBalance ? actCardRow(*m_selectedActBalance) : QVariantMap();
}

// The ids are the enum's own numbers, which chooseAccount casts back.
QVariantList ReceiptViewModel::accountTypeChoices() const
{
    return {QVariantMap {{QStringLiteral("id"), int(api::PaymentAccountTypes::Cash)},
                         {QStringLiteral("text"), translated("payment_type_cash")}},
            QVariantMap {{QStringLiteral("id"), int(api::PaymentAccountTypes::Bank)},
                         {QStringLiteral("text"), translated("payment_type_bank")}}};
}

QVariantList ReceiptViewModel::cashAccountChoices() const
{
    QVariantList choices;
    for (const auto &account : m_cash.cashAccountList())
        choices.append(
            QVariantMap {{QStringLiteral("id"), QString::fromStdString(account.id().value_or(""))},
                         {QStringLiteral("text"), cashAccountName(account)}});
    return choices;
}

QVariantList ReceiptViewModel::bankAccountChoices() const
{
    QVariantList choices;
    for (const auto &account : m_banks.bankAccountList())
        choices.append(
            QVariantMap {{QStringLiteral("id"), QString::fromStdString(account.id().value_or(""))},
                         {QStringLiteral("text"),
                          QString::fromStdString(account.generatedName().value_or(""))}});
    return choices;
}

QVariantList ReceiptViewModel::amountCurrencyChoices() const
{
    return currencyChoicesOf(m_definitions);
}

// Both accounts are cleared first, so at most one is set afterwards. If the id is not in the list,
// none is set and the account's currency stays as it was. The amount's currency is not touched, so
// the rate has to be worked out again, which also shows the draft.
void ReceiptViewModel::chooseAccount(int type, const QString &accountId)
{
    const auto chosen = static_cast<api::PaymentAccountTypes>(type);
    m_draft.setCashAccountId(std::nullopt).setBankAccountId(std::nullopt);
    if (chosen == api::PaymentAccountTypes::Bank) {
        if (const auto account
            = finance::findById(m_banks.bankAccountList(), accountId.toStdString()))
            m_draft.setBankAccountId(account->id()).setCurrencyId(account->currencyId());
    } else if (chosen == api::PaymentAccountTypes::Cash) {
        if (const auto account
            = finance::findById(m_cash.cashAccountList(), accountId.toStdString()))
            m_draft.setCashAccountId(account->id()).setCurrencyId(account->currencyId());
    }
    updateExchangeRateField();
}

// Changes the amount's currency while the account keeps its own. The rate is proposed anew, and a
// rate typed earlier is lost.
void ReceiptViewModel::chooseAmountCurrency(qint64 currencyId)
{
    m_draft.setExchangeCurrencyId(std::int64_t(currencyId));
    updateExchangeRateField();
}

// Goes through the form, whose change signal carries the value on to the draft. Writing to the
// draft here would leave the form behind.
void ReceiptViewModel::setAmountText(const QString &text)
{
    m_form.setAmount(amountOf(text));
}

void ReceiptViewModel::setRateText(const QString &text)
{
    m_form.setCurrencyExchangeRate(amountOf(text));
}

void ReceiptViewModel::openRateSheet()
{
    runAction(m_messages, showRateSheet());
}

// Reads the day's rates again before showing them. The sheet lists the foreign side of the pair:
// for a lira amount that is the account's currency, otherwise the amount's. An unset currency is
// passed as -1.
QCoro::Task<> ReceiptViewModel::showRateSheet()
{
    QPointer<ReceiptViewModel> self(this);
    co_await showOnFailure(this, m_messages, m_definitions.getCurrencyRate());
    if (!self)
        co_return;
    const bool liraAmount = m_draft.exchangeCurrencyId() == receiptLira;
    const std::optional<std::int64_t> currency
        = liraAmount ? m_draft.currencyId() : m_draft.exchangeCurrencyId();
    // The view model hands itself over as the picker, so the sheet can return the chosen rate to
    // it. The inverse flag follows the same condition by which pickRate turns the rate over.
    m_modals.showSheet(financeQmlUrl(FinanceQml::RateSheet),
                       {{QStringLiteral("rates"), m_definitions.currencyRateRows()},
                        {QStringLiteral("currencyId"), int(currency.value_or(-1))},
                        {QStringLiteral("inverse"), liraAmount},
                        {QStringLiteral("picker"), QVariant::fromValue<QObject *>(this)}});
}

// A missing rate, 0 or a negative one is refused and the draft keeps its rate; this also keeps the
// division below from 0. For a lira amount a selling rate of 40 becomes 0.025, and in the other
// direction it stays 40.
void ReceiptViewModel::pickRate(const QVariant &forexSelling)
{
    const std::optional<double> selling = forexSelling.isValid() && !forexSelling.isNull()
        ? std::optional<double>(forexSelling.toDouble())
        : std::nullopt;
    if (!selling || *selling <= 0) {
        m_messages.showInfo(translated("invalid_currency_rate"));
        return;
    }
    std::optional<double> rate = selling;
    if (m_draft.exchangeCurrencyId() == receiptLira)
        rate = 1.0 / *selling;
    m_draft.setCurrencyExchangeRate(rate);
    AmountFormat format;
    format.decimalDigits = 4;
    m_exchangeRateText = rate ? formatAmount(*rate, format) : QString();
    showDraft();
}

// Without a date the present moment is returned, so two reads may differ until a date is set.
QDateTime ReceiptViewModel::transactionDateValue() const
{
    const auto &date = m_draft.transactionDate();
    return date ? wallClockOf(*date) : QDateTime::currentDateTime();
}

// An invalid moment is ignored, so the date already in the draft stays.
void ReceiptViewModel::pickTransactionDate(const QDateTime &moment)
{
    if (!moment.isValid())
        return;
    m_draft.setTransactionDate(apiDate(moment));
    showDraft();
}

// Removes the act and its card together, since a card without its act would show balances of
// someone not on the receipt. On the collection form both currencies return to the default
// account's, which hides the rate; with no default account, account and currencies become none.
void ReceiptViewModel::clearAct()
{
    m_selectedAct.reset();
    m_selectedActBalance.reset();
    m_draft.setActId(std::nullopt);
    // The payment form keeps its account; the collection form goes back to the default one.
    if (!m_kind.isPayment) {
        const auto account = m_cash.defaultCashAccount();
        m_draft.setAccountType(api::PaymentAccountTypes::Cash)
            .setCashAccountId(account ? account->id() : std::nullopt)
            .setBankAccountId(std::nullopt)
            .setCurrencyId(account ? account->currencyId() : std::nullopt)
            .setExchangeCurrencyId(account ? account->currencyId() : std::nullopt);
    }
    showDraft();
}

// The trimmed text only decides whether there is anything to search for; what is passed on is the
// text as typed.
void ReceiptViewModel::searchAct(const QString &text)
{
    QPointer<ReceiptViewModel> self(this);
    QuickActViewModel::OnSelect onSelect = [self](api::ActDto act) {
        if (self)
            runAction(self->m_messages, self->selectAct(std::move(act)));
    };
    runAction(m_messages,
              m_quickActs.openPicker(std::move(onSelect), m_kind.actTypes, false, std::nullopt,
                                     text.trimmed().isEmpty() ? std::nullopt
                                                              : std::optional<QString>(text)));
}

// Returns the translation keys of what is still missing, and an empty list when the form can be
// saved. Only the account that matches the type is asked for, and a rate only when the two
// currencies differ. An amount of 0 counts as given, since the test is for presence.
QStringList ReceiptViewModel::missingFormFields() const
{
    auto &draft = m_draft;
    QStringList missing;
    if (!draft.accountType())
        missing << QStringLiteral("bank_account_types");
    if (draft.accountType() == api::PaymentAccountTypes::Bank && !draft.bankAccountId())
        missing << QStringLiteral("bank_account");
    if (draft.accountType() == api::PaymentAccountTypes::Cash && !draft.cashAccountId())
        missing << QStringLiteral("cash_account");
    if (!draft.exchangeCurrencyId())
        missing << QStringLiteral("currency");
    if (!draft.amount())
        missing << QString::fromLatin1(m_kind.keyPrefix) + QStringLiteral("_amount");
    if (draft.currencyId() != draft.exchangeCurrencyId() && !draft.currencyExchangeRate())
        missing << QStringLiteral("currency_exchange");
    return missing;
}

void ReceiptViewModel::save(QObject *form)
{
    // While the draft is being sent, a tap sends nothing more.
    if (m_saving.running())
        return;
    if (!missingFormFields().isEmpty()) {
        m_messages.showError(translated("required_fields_error"));
        return;
    }
    // Comes after the check for missing fields on purpose: an unset optional compares as less than
    // 0.0, so an absent rate would otherwise be reported as an invalid one.
    if (showsRate() && m_draft.currencyExchangeRate() <= 0.0) {
        m_messages.showInfo(translated("invalid_currency_rate"));
        return;
    }
    runAction(m_messages, submitForm(form));
}

// Unlike a change of company, this also puts the filters back, and it leaves the draft alone. The
// filters are reset before the choice is remembered, so that what is remembered is the starting
// choice.
void ReceiptViewModel::listPageClosed()
{
    // Opened again, the list starts as at first, as its filter sheet does.
    m_range = DateRangeFilterType::today;
    m_currency = CurrencyType::TRY;
    filter = ReceiptFilter();
    pager.reset();
    m_list.clear();
    m_count = 0;
    m_total = 0;
    showRows();
    m_shownChoice.forget({m_range, filter, m_currency, m_searchText});
    emit filtersChanged();
    emit listChanged();
}

// Begins a form when the page was reached by its route alone. When openFormAt pushed the page, the
// flag is already set and the prepared draft is kept.
void ReceiptViewModel::formPageShown()
{
    if (!m_formOpen)
        runAction(m_messages, openForm());
}

// The draft is not emptied here; the next openFormAt does that. With the flag down, a change of
// company no longer starts the form over.
void ReceiptViewModel::formPageClosed()
{
    m_formOpen = false;
}

// The settings for money received. The act picker offers customers and those who are customer and
// supplier at once; the prefix begins the keys of its messages, and the route is the one
// openFormAt pushes and looks for.
GetMoneyViewModel::GetMoneyViewModel(const ReceiptServices &services, QObject *parent)
    : ReceiptViewModel({api::PaymentReceiptTypes::Proceed,
                        "get_money",
                        ExchangeOperation::GETMONEY,
                        "/get-money-form",
                        {api::ActTypes::Customer, api::ActTypes::CustomerAndSupplier},
                        false},
                       services, parent)
{
}

// The settings for money paid out, with suppliers in place of customers. The last value makes
// openFromSettings keep the currency and leave the loading to the page, and makes clearAct keep
// the chosen account.
PaymentViewModel::PaymentViewModel(const ReceiptServices &services, QObject *parent)
    : ReceiptViewModel({api::PaymentReceiptTypes::Payment,
                        "payment",
                        ExchangeOperation::PAYMENT,
                        "/payment-form",
                        {api::ActTypes::Supplier, api::ActTypes::CustomerAndSupplier},
                        true},
                       services, parent)
{
}

} // namespace brantel
