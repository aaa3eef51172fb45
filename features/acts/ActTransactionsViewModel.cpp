/*
 * Reads one act's transactions for a date range, a currency and an optional root source, shows
 * them as grid rows, and exports or shares the same range. Opening an act or tapping a date or
 * currency chip starts a read at once, while a new root source waits for the next read. The list
 * and the Excel export build their request through requestFilter(), so they ask for the same
 * thing. A read runs inside m_shownChoice, and its answer is stored only while the act's id and
 * m_reads still match. The coroutines hold a QPointer to the view model and test it after a wait
 * before they touch a member.
 */
#include "features/acts/ActTransactionsViewModel.h"

#include "api/records/act/ApiResultOfActTransDto.h"
#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/rest/ActApi.h"
#include "api/rest/ActQueryApi.h"
#include "features/acts/ActQueryStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/PublicLinks.h"
#include "net/ApiClient.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QTimeZone>
#include <QVariantMap>

namespace brantel {

namespace {

const QString actTransactionsListRoute = QStringLiteral("/act-trans-list");

// The order here is the order in which the filter offers the kinds. setRootSource() accepts only
// values from this array, so a kind left out can be neither offered nor chosen.
const api::RootSources everyRootSource[] = {
    api::RootSources::PurchaseInvoice,
    api::RootSources::SalesInvoice,
    api::RootSources::PaymentReceipt,
    api::RootSources::ProceedReceipt,
    api::RootSources::TurnOver,
    api::RootSources::TurnOverReceipt,
    api::RootSources::StockEntryReceipt,
    api::RootSources::StockExitReceipt,
    api::RootSources::StockAdjustmentReceipt,
    api::RootSources::StockLossReceipt,
    api::RootSources::StockTransferReceipt,
    api::RootSources::IncomingDespatch,
    api::RootSources::OutgoingDespatch,
};

// A missing amount gives an invalid QVariant, which stays distinct from the 0.0 that row() puts on
// the opposite side.
QVariant amountCell(const std::optional<double> &amount)
{
    return amount ? QVariant(*amount) : QVariant();
}

} // namespace

QString rootSourceText(std::optional<api::RootSources> source)
{
    if (!source)
        return {};
    switch (*source) {
    case api::RootSources::PaymentReceipt:
        return QStringLiteral("root_source_payment");
    case api::RootSources::ProceedReceipt:
        return QStringLiteral("root_source_proceed");
    case api::RootSources::PurchaseInvoice:
        return QStringLiteral("root_source_purchase");
    case api::RootSources::SalesInvoice:
        return QStringLiteral("root_source_sales");
    case api::RootSources::TurnOverReceipt:
        return QStringLiteral("root_source_turnover_receipt");
    case api::RootSources::TurnOver:
        return QStringLiteral("root_source_turnover");
    case api::RootSources::StockEntryReceipt:
        return QStringLiteral("root_source_stock_entry");
    case api::RootSources::StockExitReceipt:
        return QStringLiteral("root_source_stock_exit");
    case api::RootSources::StockAdjustmentReceipt:
        return QStringLiteral("root_source_stock_adjustment");
    case api::RootSources::StockLossReceipt:
        return QStringLiteral("root_source_stock_loss");
    case api::RootSources::StockTransferReceipt:
        return QStringLiteral("root_source_stock_transfer");
    case api::RootSources::IncomingDespatch:
        return QStringLiteral("root_source_incoming_despatch");
    case api::RootSources::OutgoingDespatch:
        return QStringLiteral("root_source_outgoing_despatch");
    }
    return {};
}

namespace ActTransDataSource {

// The order must match the cells of row(): the first cell is the date and the seventh the balance.
// Moving a name here without moving its cell puts values under the wrong heading.
QStringList columns()
{
    return {QStringLiteral("root_doc_date"),
            QStringLiteral("doc_no"),
            QStringLiteral("transaction_type"),
            QStringLiteral("description"),
            QStringLiteral("debt"),
            QStringLiteral("need_payment"),
            QStringLiteral("acc_balance")};
}

// These names have to be spelled as in columns(), since the grid gets both lists together.
// acc_balance is not among them, though its cell holds a number too.
QStringList amountColumns()
{
    return {QStringLiteral("debt"), QStringLiteral("need_payment")};
}

QString dateText(const std::optional<api::DateTime> &date)
{
    return wallClockShortText(date);
}

QVariantList row(const api::ActTransItemDto &item)
{
    // A multiplier of -1 puts the amount under debt; another value, or none, puts it under
    // need_payment. An amount of 250 with -1 gives the cells 250 and 0.0, and with 1 it gives 0.0
    // and 250.
    const bool isDebt = item.multiplier() && *item.multiplier() == -1;
    return {
        dateText(item.rootDocDate()),
        textOr(item.documentNo()),
        textOr(item.rootSourceName()),
        textOr(item.description()),
        isDebt ? amountCell(item.amount()) : QVariant(0.0),
        isDebt ? QVariant(0.0) : amountCell(item.amount()),
        QVariant(item.balance().value_or(0.0)),
    };
}

} // namespace ActTransDataSource

ActTransactionsViewModel::ActTransactionsViewModel(ApiClient &api, MessageStore &messages,
                                                   ModalStack &modals, Navigator &navigator,
                                                   const CompanyStore &companies,
                                                   ActQueryStore &query, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_query(query)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
    // The columns are set once, here; later calls replace only the rows.
    m_grid.setColumns(ActTransDataSource::columns(), ActTransDataSource::amountColumns());
}

// Defined here because the header only forward-declares KnownFolders, and unique_ptr needs the
// complete type to delete m_folders.
ActTransactionsViewModel::~ActTransactionsViewModel() = default;

void ActTransactionsViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

QDateTime ActTransactionsViewModel::now() const
{
    // The clock is read again at each call, so with the "today" filter a read after midnight asks
    // for the new day.
    return m_now ? m_now() : QDateTime::currentDateTime();
}

bool ActTransactionsViewModel::actHasMultipleBalance() const
{
    // Unknown balances count as not multiple, as do an empty list and a single balance.
    return m_balances && m_balances->size() > 1;
}

void ActTransactionsViewModel::openForAct(const QString &actId)
{
    // An id that is not in the query store's list opens nothing.
    for (const auto &act : m_query.acts())
        if (act.id() == actId.toStdString()) {
            openActTransactions(act);
            return;
        }
}

void ActTransactionsViewModel::openActTransactions(api::ActDto act)
{
    closeTopModal(m_modals);
    QList<api::ActBalanceDto> balances;
    for (const auto &balance : m_query.balances())
        if (balance.actId() == act.id())
            balances.append(balance);
    // Moved only now, because the loop above still compares with act.id().
    m_selectedAct = std::move(act);
    m_balances = std::move(balances);
    // The former act's rows go before the read starts, so they are not shown under the new act's
    // name while its answer is awaited.
    m_actTrans = std::nullopt;
    m_items.clear();
    m_grid.setRows({});
    // Needs the act and balances set above, from which it picks the currency, and must come before
    // reload(), which sends what it picked.
    initFilters();
    emit changed();
    reload();
    // If the statement page is already the current one, it is refilled in place instead of being
    // pushed a second time.
    if (m_navigator.currentRoute() != actTransactionsListRoute)
        m_navigator.pushNamed(actTransactionsListRoute);
}

void ActTransactionsViewModel::forgetCompanyData()
{
    // Without a selected act, a read still under way finds nothing to compare its id with and
    // drops its answer. The chips and the filter keep their values.
    m_selectedAct = std::nullopt;
    m_balances = std::nullopt;
    m_actTrans = std::nullopt;
    m_items.clear();
    m_grid.setRows({});
    m_shownChoice.forget(heldChoice());
    emit changed();
}

void ActTransactionsViewModel::initFilters()
{
    std::optional<CurrencyType> chosen;
    if (m_selectedAct && m_selectedAct->mainCurrencyId())
        chosen = currencyFromId(int(*m_selectedAct->mainCurrencyId()));
    // The act's main currency is the first choice, but a single balance in another currency
    // replaces it, so the statement does not open on a currency without a balance. With main
    // currency USD and one balance in EUR the choice is EUR; with balances in both USD and EUR it
    // stays USD. With neither source, TRY is used below.
    if (m_selectedAct && m_balances && !m_balances->isEmpty() && !actHasMultipleBalance()) {
        const auto &main = m_selectedAct->mainCurrencyId();
        bool other = false;
        for (const auto &balance : *m_balances)
            other = other || balance.currencyId() != main;
        if (other && m_balances->front().currencyId())
            chosen = currencyFromId(int(*m_balances->front().currencyId()));
    }
    m_dateFilter = DateRangeFilterType::today;
    m_filter = ActTransListFilter();
    m_currencyFilter = chosen.value_or(CurrencyType::TRY);
    // The statement shown, if any, is of another act: what is chosen now is the list's own.
    m_shownChoice.forget(heldChoice());
    emit changed();
}

QDateTime ActTransactionsViewModel::requestStart() const
{
    // Each end of the range is decided on its own: with a start day but no end day, the start
    // comes from the sheet and the end from the date filter.
    if (m_filter.startDate)
        return QDateTime(*m_filter.startDate, QTime(0, 0));
    return startOfDay(dateRangeStartDate(m_dateFilter, now()));
}

QDateTime ActTransactionsViewModel::requestEnd() const
{
    // The end day counts in full: 5 March as both start and end asks for 00:00:00 to 23:59:59 of
    // that day.
    if (m_filter.endDate)
        return QDateTime(*m_filter.endDate, QTime(23, 59, 59));
    return endOfDay(dateRangeEndDate(m_dateFilter, now()));
}

api::ActTransFilterDto
ActTransactionsViewModel::requestFilter(std::optional<std::string> period) const
{
    // The period is passed in because finding it means waiting, which this plain function cannot
    // do. Callers check the act's id first; without an act the filter would carry no id.
    api::ActTransFilterDtoBuilder filter;
    filter.setActId(m_selectedAct ? m_selectedAct->id() : std::nullopt)
        .setCompanyPeriodId(std::move(period))
        .setStartDate(apiDate(requestStart()))
        .setEndDate(apiDate(requestEnd()))
        .setCurrencyId(currencyId(m_currencyFilter))
        .setRootSource(m_filter.rootSource);
    return filter.build();
}

QCoro::Task<> ActTransactionsViewModel::getActTransList()
{
    // The callback writes back the same three fields that heldChoice() gathers. A field added to
    // ActTransChoice has to be handled in both places, or a failed read would leave it out of step
    // with the rows.
    return m_shownChoice.run(this, heldChoice(), readActTransList(),
                             [this](const ActTransChoice &shown) {
                                 m_dateFilter = shown.range;
                                 m_filter = shown.filter;
                                 m_currencyFilter = shown.currency;
                                 emit changed();
                             });
}

QCoro::Task<> ActTransactionsViewModel::readActTransList()
{
    if (!m_selectedAct || !isUsableId(m_selectedAct->id()))
        co_return;
    const std::optional<std::string> actId = m_selectedAct->id();
    // Numbered before the first wait, so that the latest call holds the highest number. If read 4
    // answers after read 5 has begun, 4 no longer equals m_reads and the answer is dropped.
    const quint64 read = ++m_reads;
    QPointer<ActTransactionsViewModel> self(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!self || !m_selectedAct || m_selectedAct->id() != actId)
        co_return;
    // Built after the wait for the period, so it carries the chips and the filter as they stand at
    // this moment.
    const api::ActTransFilterDto filter = requestFilter(period);
    auto request = m_api.group<ActApi>().getActTransactions(filter);
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    // A later opening of another act, or a later read, makes this answer stale.
    if (!self || !m_selectedAct || m_selectedAct->id() != actId || read != m_reads)
        co_return;
    // An answer without data empties the list and the grid instead of leaving the former rows.
    m_actTrans = answer.data ? answer.data->data() : std::nullopt;
    m_items.clear();
    if (m_actTrans && m_actTrans->items())
        for (const auto &item : *m_actTrans->items())
            m_items.append(item);
    QList<QVariantList> rows;
    for (const auto &item : m_items)
        rows.append(ActTransDataSource::row(item));
    m_grid.setRows(std::move(rows));
    emit changed();
}

void ActTransactionsViewModel::reload()
{
    runAction(m_messages, getActTransList());
}

void ActTransactionsViewModel::selectDateFilter(int type)
{
    m_dateFilter = DateRangeFilterType(type);
    // A date chip also drops the custom days and the root source. Custom days left in place would
    // win over the chip in requestStart() and requestEnd().
    m_filter = ActTransListFilter();
    emit changed();
    reload();
}

void ActTransactionsViewModel::selectCurrency(int currency)
{
    // Only the currency changes; the dates and the root source stay as they are.
    m_currencyFilter = CurrencyType(currency);
    emit changed();
    reload();
}

void ActTransactionsViewModel::setRootSource(int source)
{
    // Cleared first, so a number that matches no known kind, such as -1, leaves no root source. No
    // read starts here; applyFilterSheet() brings one.
    m_filter.rootSource = std::nullopt;
    for (api::RootSources known : everyRootSource)
        if (int(known) == source)
            m_filter.rootSource = known;
    emit changed();
}

void ActTransactionsViewModel::applyFilterSheet(const QString &start, const QString &end)
{
    m_dateFilter = DateRangeFilterType::other;
    // An empty text or an impossible day such as "2024-02-30" gives an invalid date. That end is
    // then left unset and falls back to the date filter.
    const QDate startDate = QDate::fromString(start.trimmed(), Qt::ISODate);
    const QDate endDate = QDate::fromString(end.trimmed(), Qt::ISODate);
    m_filter.startDate = startDate.isValid() ? std::optional<QDate>(startDate) : std::nullopt;
    m_filter.endDate = endDate.isValid() ? std::optional<QDate>(endDate) : std::nullopt;
    emit changed();
    // A failed load leaves the sheet open.
    runAction(m_messages,
              [](QPointer<ActTransactionsViewModel> self, ActionModal sheet) -> QCoro::Task<> {
                  // The lambda uses parameters and no captures: parameters live in the coroutine's
                  // frame, while captures would go with the lambda, a temporary of this statement.
                  co_await self->getActTransList();
                  if (self)
                      sheet.close();
              }(this, ActionModal(m_modals)));
}

QCoro::Task<> ActTransactionsViewModel::exportActTransactionsExcel()
{
    if (!m_selectedAct || !isUsableId(m_selectedAct->id()))
        co_return;
    QPointer<ActTransactionsViewModel> self(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!self || !m_selectedAct)
        co_return;
    const api::ActTransFilterDto filter = requestFilter(period);
    // Taken together with the filter, before the request is awaited, so the saved file is given
    // the range that was asked for even if the chips change meanwhile.
    const QDateTime start = requestStart();
    const QDateTime end = requestEnd();
    auto request = m_api.group<ActQueryApi>().exportActTransactions(
        filter, api::DocumentFileOutputTypes::Excel);
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    saveExcelExport(*m_folders, m_messages, answer.data,
                    KitLocale::translate(QStringLiteral("act_transactions")), start, end);
}

void ActTransactionsViewModel::exportExcel()
{
    closeTopModal(m_modals);
    runAction(m_messages, exportActTransactionsExcel());
}

bool ActTransactionsViewModel::exportPdf()
{
    // In this branch the modal is closed here; otherwise shareActExtractLink() closes it.
    if (actHasMultipleBalance()) {
        closeTopModal(m_modals);
        return false;
    }
    runAction(m_messages, shareActExtractLink());
    return true;
}

void ActTransactionsViewModel::shareLink(bool onlySelectedCurrency)
{
    // Left empty, the link names no preferred currency.
    std::optional<CurrencyType> currency;
    if (onlySelectedCurrency)
        currency = m_currencyFilter;
    // One link a tap: a second tap while the first asks sends nothing.
    runOnce(m_sharing, m_messages, [this, currency] { return shareActExtractLink(currency); });
}

QCoro::Task<> ActTransactionsViewModel::shareActExtractLink(std::optional<CurrencyType> currency)
{
    closeTopModal(m_modals);
    if (!m_selectedAct || !isUsableId(m_selectedAct->id()))
        co_return;
    PublicLinkOptions options;
    // Only the days go into the link; the times of the two range ends are dropped.
    options.startDate = requestStart().date();
    options.endDate = requestEnd().date();
    if (currency)
        options.preferredCurrencyId = currencyId(*currency);
    const QString id = QString::fromStdString(*m_selectedAct->id());
    co_await sharePublicLink(id, api::PublicLinkType::ActExtract, options);
}

QString ActTransactionsViewModel::actName() const
{
    return m_selectedAct ? textOr(m_selectedAct->legalName()) : QString();
}

QVariantList ActTransactionsViewModel::currencies() const
{
    QVariantList list;
    if (!m_balances)
        return list;
    // The outer loop sets the order, which is that of the enum and not of the balances. The break
    // lists a currency once even if several balances share it.
    for (CurrencyType currency : enumValues<CurrencyType>())
        for (const auto &balance : *m_balances)
            if (balance.currencyId() == currencyId(currency)) {
                list.append(int(currency));
                break;
            }
    return list;
}

QString ActTransactionsViewModel::currencyText() const
{
    return KitLocale::translate(QStringLiteral("currency")) + QStringLiteral(": ")
        + KitLocale::translate(currencyDisplayKey(m_currencyFilter));
}

QString ActTransactionsViewModel::totalText() const
{
    // Stands, without a currency symbol, until a statement with a remaining balance is there.
    QString amount = QStringLiteral("0.0");
    if (m_actTrans && m_actTrans->rem()) {
        AmountFormat format;
        format.symbol = KitLocale::translate(currencyDisplayKey(m_currencyFilter));
        format.withoutSymbol = false;
        amount = formatAmount(*m_actTrans->rem(), format);
    }
    return KitLocale::translate(QStringLiteral("total_acc_balance")) + u' ' + amount;
}

QString ActTransactionsViewModel::rangeStartText() const
{
    return dateOnlyText(requestStart());
}

QString ActTransactionsViewModel::rangeEndText() const
{
    return dateOnlyText(requestEnd());
}

QString ActTransactionsViewModel::startText() const
{
    // Ignores the custom days, unlike rangeStartText(): with a custom start of 5 March, that one
    // shows 5 March, while this shows the day the date filter gives.
    return dateOnlyText(dateRangeStartDate(m_dateFilter, now()));
}

QString ActTransactionsViewModel::endText() const
{
    return dateOnlyText(dateRangeEndDate(m_dateFilter, now()));
}

QVariant ActTransactionsViewModel::rootSourceValue() const
{
    // No choice gives an invalid QVariant, not a number that could pass for a kind.
    return m_filter.rootSource ? QVariant(int(*m_filter.rootSource)) : QVariant();
}

QVariantList ActTransactionsViewModel::rootSources() const
{
    QVariantList list;
    // The keys are handed over untranslated, so the list does not depend on the language and can
    // be a constant property.
    for (api::RootSources source : everyRootSource)
        list.append(QVariantMap {{"value", int(source)}, {"key", rootSourceText(source)}});
    return list;
}

} // namespace brantel
