/*
 * Runs the dashboard's reads, keeps their answers and turns them into rows, counts and tiles for
 * QML, beside the handling of tabs, leaving and the sheets. A read is a coroutine that starts when
 * called, so several run side by side; settled() holds a failure back as an Outcome until the
 * others have ended, and then the first one is rethrown. The company can change during an await,
 * so the requests made here check the company or period again before showing an answer. Figures
 * missed because the periods could not be read are marked in m_figuresMissedFor and read later by
 * catchUpOnTop.
 */
#include "features/home/HomeViewModel.h"

#include "BuildSettings.h"
#include "api/records/company/CompanyBalanceDto.h"
#include "api/records/company/InvoiceSvcProviderRegistrationStatuses.h"
#include "api/records/despatch/DespatchSvcRegistrationRequestDto.h"
#include "api/records/invoice/ApiResultListOfInvoiceStatusesAndCountsDto.h"
#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/rest/HomeInvoiceQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "features/home/HomeFeature.h"
#include "features/home/NotificationsViewModel.h"
#include "features/session/QuickResendMailViewModel.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/UrlLauncher.h"
#include "shell/ActionRunner.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/Settled.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace brantel {

namespace {

QVariantMap tile(const char *label, double amount, int tab, const char *tint, bool showDebt)
{
    return {{QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("tab"), tab},
            {QStringLiteral("tint"), QString::fromLatin1(tint)},
            {QStringLiteral("showDebt"), showDebt}};
}

// The label of a balance by its sign: owed, to be paid, or neither.
const char *signedLabel(double amount, const char *debt, const char *needPayment, const char *total)
{
    // An amount of -250 picks the debt key, 250 the needPayment key and exactly 0 the total key.
    return amount < 0 ? debt : (amount > 0 ? needPayment : total);
}

// Missing texts become empty strings and a missing total 0, so a row has the same keys whatever
// the invoice lacks.
QVariantMap invoiceRow(const api::InvoiceDto &invoice, const HomeEntries &entries)
{
    const auto &issued = invoice.issueDate();
    // A lira invoice shows the dashboard's "TL"; another currency the sign of its id.
    const auto currency = invoice.currencyId();
    // An invoice without a currency id counts as a lira invoice too. Both leave currencyId as an
    // invalid QVariant, which is how a row says that no foreign sign is needed.
    const bool foreign = currency && *currency != currencyId(CurrencyType::TRY);
    return {
        {QStringLiteral("id"), QString::fromStdString(invoice.id().value_or(""))},
        {QStringLiteral("actName"), QString::fromStdString(invoice.actName().value_or(""))},
        {QStringLiteral("dateText"), wallClockLongText(issued)},
        {QStringLiteral("statusName"), QString::fromStdString(invoice.statusName().value_or(""))},
        {QStringLiteral("statusKey"),
         invoice.status() ? entries.invoiceStatusKey(*invoice.status()) : QString()},
        {QStringLiteral("total"), invoice.totalTaxesIncluded().value_or(0)},
        {QStringLiteral("currencyId"), foreign ? QVariant(qint64(*currency)) : QVariant()},
    };
}

} // namespace

// The answer of the leave question; only the first one counts.
class LeaveAnswer final : public QObject
{
    Q_OBJECT
public:
    // Taken at once, told on the next turn of the event loop, away from the dialog's signals.
    void give(bool leave)
    {
        // The dialog's button and its closing can both report. After a yes the closing's later no
        // ends here.
        if (m_given)
            return;
        m_given = true;
        // The object is the timer's context, so an answer destroyed before the next turn emits
        // nothing.
        QTimer::singleShot(0, this, [this, leave] { emit given(leave); });
    }

signals:
    void given(bool leave);

private:
    bool m_given = false;
};

// The collaborators are kept by reference and must outlive the view model. The connections below
// use it as their context and end with it.
HomeViewModel::HomeViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, CompanyStore &companies,
                             AppSettingsStore &settings, UserStore &user,
                             NotificationsViewModel &notifications,
                             EInvoiceQuizViewModel &eInvoiceQuiz,
                             QuickResendMailViewModel &resendMail, HomeEntries &entries,
                             QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_settings(settings)
    , m_user(user)
    , m_notifications(notifications)
    , m_eInvoiceQuiz(eInvoiceQuiz)
    , m_resendMail(resendMail)
    , m_entries(entries)
{
    // The tiles are not stored here: balanceTiles computes them from the store's balance, so
    // passing the signal on is enough.
    connect(&companies, &CompanyStore::companyBalanceChanged, this,
            &HomeViewModel::balanceTilesChanged);
    connect(&companies, &CompanyStore::companyLeft, this, &HomeViewModel::forgetCompanyData);
    connect(&settings, &AppSettingsStore::showCompanyBalanceChanged, this,
            &HomeViewModel::showCompanyBalanceChanged);
    connect(&eInvoiceQuiz, &EInvoiceQuizViewModel::registrationChanged, this,
            &HomeViewModel::registrationChanged);
    connect(&entries, &HomeEntries::lastTransactionsShown, this,
            &HomeViewModel::showLastTransactions);
    connect(&entries, &HomeEntries::invoiceCountsShown, this, &HomeViewModel::showInvoiceCounts);
    // Invoices made or changed away from home are read again once home is on top again.
    connect(&entries, &HomeEntries::invoicesChanged, this, [this] { m_invoicesStale = true; });
    connect(&navigator, &Navigator::stackChanged, this, [this] { catchUpOnTop(true); });
    // Periods read meanwhile by a sheet over home, or answered after home came back.
    connect(&companies, &CompanyStore::companyPeriodsLoadedChanged, this,
            [this] { catchUpOnTop(false); });
}

// Does nothing unless home is the current route. With returned true, after a change of the page
// stack, it reads changed or failed invoices and missed figures; with false, after an answer about
// the periods, it reads the missed figures only and leaves m_invoicesStale set for the next
// return.
void HomeViewModel::catchUpOnTop(bool returned)
{
    if (m_navigator.currentRoute() != QLatin1String("/home"))
        return;
    // Asked once and kept, because the call clears the mark when it says yes; a second call would
    // say no.
    const bool figures = takeMissedFigures();
    // Invoices whose read failed are read again as changed ones are, unless a read of them is
    // under way, which serves.
    const bool readInvoices
        = m_invoicesStale || (m_lastTransactionsFailed && m_lastTransactionReads == 0);
    if (returned && readInvoices) {
        // Cleared before the read starts, so a change reported while it runs marks the invoices
        // again.
        m_invoicesStale = false;
        // The last transactions' load reads the balance and the counts at its end.
        runInBackground(withLoading(getLastTransactions()));
        // Of the missed figures only the marketplace count is left to read here, since the
        // invoices' load brings the other two.
        if (figures)
            runInBackground(withLoading(getQuickMarketplaceOrders()));
    } else if (figures) {
        runInBackground(withLoading(readMissedFigures()));
    }
}

// Says yes at most once for each mark: the mark is removed together with the answer, so a further
// change of the stack does not start the same reads again. It stays only while the periods are
// neither active nor known to be absent.
bool HomeViewModel::takeMissedFigures()
{
    if (!m_figuresMissedFor)
        return false;
    // The mark names the company it was made for. One left over from another company is dropped
    // without reading anything.
    if (m_figuresMissedFor != m_companies.currentCompanyId()) {
        m_figuresMissedFor.reset();
        return false;
    }
    switch (m_companies.periodsState()) {
    case CompanyStore::PeriodsState::Active:
        m_figuresMissedFor.reset();
        return true;
    case CompanyStore::PeriodsState::NoActivePeriod:
        // Answered: without an active period the empty figures are the company's.
        m_figuresMissedFor.reset();
        return false;
    default:
        // Still failed or under way: the pull-down, or the read's answer, comes first.
        return false;
    }
}

// The three reads are under way before the first await, so one that fails does not keep the others
// from running. If several fail, the order balance, counts, marketplace decides which failure is
// told.
QCoro::Task<> HomeViewModel::readMissedFigures()
{
    auto balance = settled(readBalance());
    auto counts = settled(getInvoiceStatusesAndCounts());
    auto marketplace = settled(getQuickMarketplaceOrders());
    std::exception_ptr failure = (co_await std::move(balance)).failure;
    // A task can be moved but not copied, and an initializer list would copy its elements, so the
    // loop goes over pointers.
    for (auto *load : {&counts, &marketplace}) {
        const std::exception_ptr next = (co_await std::move(*load)).failure;
        if (!failure)
            failure = next;
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Wraps a read of figures that depend on the company's period. The callable is taken by value, so
// it stays in this coroutine's frame for as long as its task runs.
QCoro::Task<> HomeViewModel::noteMissedPeriod(std::function<QCoro::Task<>()> read)
{
    // The view model may be destroyed during the await, so its members are touched afterwards only
    // while this pointer is still set.
    QPointer<HomeViewModel> self(this);
    CompanyStore &companies = m_companies;
    const auto company = companies.currentCompanyId();
    // The outcome alone does not decide about the mark: readInvoiceCounts, for one, ends without a
    // failure when it gets no period. The state of the periods is therefore looked at after a
    // success as well.
    const Outcome outcome = co_await settled(read());
    // Ended with the company's periods failed: what it read was not of its period.
    if (self && company && companies.currentCompanyId() == company
        && companies.periodsState() == CompanyStore::PeriodsState::ReadFailed)
        m_figuresMissedFor = company;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

// Used where the balance is read by itself. The last transactions' load calls the store directly,
// as getLastTransactions has already wrapped the whole of it.
QCoro::Task<> HomeViewModel::readBalance()
{
    return noteMissedPeriod([this] { return m_companies.getCompanyBalance(); });
}

// Both the invoice feature's list, through the signal of HomeEntries, and home's own request end
// up here. The counter lets readAndNoteLastTransactions tell a failure before the rows were shown
// from one after.
void HomeViewModel::showLastTransactions(const std::vector<api::InvoiceDto> &invoices)
{
    ++m_lastTransactionShows;
    setLastTransactionsFailed(false);
    m_lastTransactions = invoices;
    QVariantList rows;
    for (const auto &invoice : m_lastTransactions) {
        // Twelve invoices are all kept in m_lastTransactions but give rows 0 to 9 only. The rows
        // keep the list's order, which lets openLastTransaction use a row's index for the list.
        if (rows.size() == 10)
            break;
        rows.append(invoiceRow(invoice, m_entries));
    }
    m_lastTransactionRows.setRows(rows);
    // An empty list counts as loaded too: it is an answer, unlike the state before the first one.
    setLastTransactionsLoaded();
}

void HomeViewModel::showInvoiceCounts(const std::vector<api::InvoiceStatusesAndCountsDto> &counts)
{
    m_counts = counts;
    emit invoiceCountsChanged();
}

// Brings everything that belongs to one company back to its state before the first load. The
// number of reads under way is left alone, since those reads still take themselves off it when
// they end. The date range is kept as well, being the user's choice and not the company's.
void HomeViewModel::forgetCompanyData()
{
    m_invoicesStale = false;
    setLastTransactionsFailed(false);
    m_figuresMissedFor.reset();
    m_lastTransactions.clear();
    m_lastTransactionRows.setRows({});
    if (m_lastTransactionsLoaded) {
        m_lastTransactionsLoaded = false;
        emit lastTransactionsLoadedChanged();
    }
    // Goes through the show call so that the change is signalled and the counts derived from the
    // list fall to 0 on screen.
    showInvoiceCounts({});
    if (m_marketplaceCount != 0) {
        m_marketplaceCount = 0;
        emit marketplaceCountChanged();
    }
}

void HomeViewModel::forgetSession()
{
    forgetCompanyData();
    // Only the end of the session resets the range; a change of company keeps it. No balance is
    // read here.
    if (m_range != DateRangeFilterType::today) {
        m_range = DateRangeFilterType::today;
        emit selectedHomeDateRangeFilterTypeChanged();
    }
}

// Only raises the flag; forgetCompanyData is what lowers it. The signal is sent on the first
// answer and not on later ones.
void HomeViewModel::setLastTransactionsLoaded()
{
    if (m_lastTransactionsLoaded)
        return;
    m_lastTransactionsLoaded = true;
    emit lastTransactionsLoadedChanged();
}

void HomeViewModel::setLastTransactionsFailed(bool failed)
{
    if (failed == m_lastTransactionsFailed)
        return;
    m_lastTransactionsFailed = failed;
    emit lastTransactionsFailedChanged();
}

// An index outside 0 to tabCount - 1 is ignored, not clamped, so m_index stays a valid tab. The
// bar's index changes here without moving the page; changePage asks for that.
void HomeViewModel::setBottomNavigationBarIndex(int index)
{
    if (index == m_index || index < 0 || index >= tabCount)
        return;
    m_index = index;
    emit bottomNavigationBarIndexChanged();
}

QCoro::Task<> HomeViewModel::init()
{
    // The load started below reads the invoices anyway. Cleared first, the mark can still be set
    // by a change that arrives during the load.
    m_invoicesStale = false;
    // Started in this order without waiting between them; each takes the current company.
    auto notifications = settled(m_notifications.getNotifications());
    auto marketplace = settled(getQuickMarketplaceOrders());
    auto lastTransactions = settled(getLastTransactions());
    auto counts = settled(getInvoiceStatusesAndCounts());
    auto company = settled(m_companies.selectCompanyOnHome());
    // The tasks are passed by value, so the coroutine's frame owns them until they are awaited.
    // Awaiting them one after another does not make them run in turn, as they have already
    // started.
    const auto all
        = [](auto a, auto b, auto c, auto d, auto e) -> QCoro::Task<std::vector<Outcome>> {
        std::vector<Outcome> outcomes;
        outcomes.push_back(co_await std::move(a));
        outcomes.push_back(co_await std::move(b));
        outcomes.push_back(co_await std::move(c));
        outcomes.push_back(co_await std::move(d));
        outcomes.push_back(co_await std::move(e));
        co_return outcomes;
    };
    const auto failures = co_await withLoading(all(std::move(notifications), std::move(marketplace),
                                                   std::move(lastTransactions), std::move(counts),
                                                   std::move(company)));
    // Every read has ended by now. The order of the list decides, not the time: if the
    // notifications and the counts both failed, the notifications' failure is rethrown and the
    // other is dropped.
    for (const auto &outcome : failures) {
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    }
}

void HomeViewModel::changePage(int index, bool animate)
{
    emit pageRequested(index, animate);
}

// Choosing the range that is already set sends no signal but still reads the balance again.
QCoro::Task<> HomeViewModel::setHomeDateRangeFilterType(DateRangeFilterType type)
{
    if (type != m_range) {
        // Set before the read, which takes no range of its own: the company store was given a
        // callback for it in registerHomeFeature.
        m_range = type;
        emit selectedHomeDateRangeFilterTypeChanged();
    }
    co_await readBalance();
}

// Goes back one tab per call and asks only on the first one: from tab 2 it moves to tab 1 and
// returns false, and on tab 0 the user's answer is the result.
QCoro::Task<bool> HomeViewModel::onLeaveButtonPress()
{
    if (m_index > 0) {
        const int previous = m_index - 1;
        setBottomNavigationBarIndex(previous);
        changePage(previous);
        co_return false;
    }
    // This coroutine holds the only owning pointer. The callbacks hold weak ones, so a report that
    // comes after the coroutine has ended finds no receiver and does nothing.
    auto answer = std::make_shared<LeaveAnswer>();
    QPointer<LeaveAnswer> receiver = answer.get();
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    options.contentKey = QStringLiteral("leave_message");
    options.callback = [receiver](bool leave) {
        if (receiver)
            receiver->give(leave);
    };
    m_modals.showConfirmDialog(std::move(options), true);
    // Closed any other way than by a button, the dialog says no. A button closes it first and
    // reports right after, so the no waits one turn of the event loop.
    const int depth = m_modals.count();
    // The answer is the context of the connection, so later changes of the modal stack are no
    // longer followed once the question is settled.
    connect(&m_modals, &ModalStack::countChanged, answer.get(), [this, receiver, depth] {
        // The depth was taken with the dialog open. If it lies over one sheet the depth is 2, and
        // a count of 1 means that the dialog is gone; a modal opened above it gives 3 and changes
        // nothing.
        if (m_modals.count() < depth) {
            QTimer::singleShot(0, receiver, [receiver] {
                if (receiver)
                    receiver->give(false);
            });
        }
    });
    // The signal comes from a timer and not from give itself, so an answer taken before this line
    // is still heard.
    const bool leave = co_await qCoro(answer.get(), &LeaveAnswer::given);
    co_return leave;
}

// Three layers: this one marks figures missed for want of a period, readAndNoteLastTransactions
// counts the read and notes its failure, and readLastTransactions does the requests.
QCoro::Task<> HomeViewModel::getLastTransactions()
{
    // It reads the balance and the counts at its end.
    return noteMissedPeriod([this] { return readAndNoteLastTransactions(); });
}

QCoro::Task<> HomeViewModel::readAndNoteLastTransactions()
{
    QPointer<HomeViewModel> self(this);
    const auto company = m_companies.currentCompanyId();
    // Compared again after a failure. With 3 before and 3 after, no rows were shown and the list
    // is marked as failed; with 4 after, the rows arrived and only a later part, such as the
    // balance, went wrong.
    const quint64 shows = m_lastTransactionShows;
    // catchUpOnTop looks at this number so that it does not start a second read of a failed list
    // while one is still running.
    ++m_lastTransactionReads;
    // Runs when the coroutine's frame ends, by the rethrow below as well, so the number cannot
    // stay raised after a failure.
    const auto ended = qScopeGuard([self] {
        if (self)
            --self->m_lastTransactionReads;
    });
    const Outcome outcome = co_await settled(readLastTransactions());
    // Failed before the invoices were shown: the rows, or none, are not the company's answer.
    if (outcome.failure && self && company && m_companies.currentCompanyId() == company
        && m_lastTransactionShows == shows)
        setLastTransactionsFailed(true);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

QCoro::Task<> HomeViewModel::readLastTransactions()
{
    // The invoice feature's own list, which its actions reload, is the one home shows.
    if (m_entries.hasInvoiceLoads()) {
        // Nothing is returned: the feature reports its list through
        // HomeEntries::showLastTransactions, whose signal is connected in the constructor.
        co_await m_entries.loadLastTransactions();
        co_return;
    }
    const auto companyId = m_companies.currentCompanyId();
    // Without a company there is nothing to ask for, and the empty list is shown as a loaded one.
    if (!companyId) {
        showLastTransactions({});
        co_return;
    }
    std::vector<api::InvoiceStatuses> statuses = m_settings.preferredInvoiceStatuses();
    // Each request is made outside the awaiting expression, so that what it is given is copied
    // and released once.
    auto request = m_api.group<HomeInvoiceQueryApi>().getInvoices(
        *companyId, api::List<api::InvoiceStatuses>(std::move(statuses)), std::string("Outgoing"),
        std::string("createdOn desc"), std::int64_t(10));
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    std::vector<api::InvoiceDto> invoices;
    // An answer without data or items leaves the list empty, and it is shown as such.
    if (answer.data && answer.data->items()) {
        for (const auto &invoice : *answer.data->items())
            invoices.push_back(invoice);
    }
    // Another company became current meanwhile: its own load shows its invoices.
    if (m_companies.currentCompanyId() == companyId)
        showLastTransactions(invoices);
    // Both are started before either is awaited, so a failed balance does not stop the counts. If
    // both fail, the balance's failure is the one rethrown.
    auto balance = settled(m_companies.getCompanyBalance());
    auto counts = settled(getInvoiceStatusesAndCounts());
    const std::exception_ptr balanceFailure = (co_await std::move(balance)).failure;
    const std::exception_ptr countsFailure = (co_await std::move(counts)).failure;
    if (balanceFailure)
        std::rethrow_exception(balanceFailure);
    if (countsFailure)
        std::rethrow_exception(countsFailure);
}

QCoro::Task<> HomeViewModel::getInvoiceStatusesAndCounts()
{
    return noteMissedPeriod([this] { return readInvoiceCounts(); });
}

// Uses the invoice feature's load when there is one, as the last transactions do; its counts come
// back by signal. Otherwise it waits for the period and asks for the counts itself.
QCoro::Task<> HomeViewModel::readInvoiceCounts()
{
    if (m_entries.hasInvoiceLoads()) {
        co_await m_entries.loadInvoiceCounts();
        co_return;
    }
    QPointer<HomeViewModel> self(this);
    const auto periodId = co_await m_companies.periodForRead(this);
    // Without a period the read ends quietly and the old counts stay. noteMissedPeriod then
    // decides from the periods' state whether to read them later.
    if (!self || !periodId)
        co_return;
    auto request = m_api.group<HomeInvoiceQueryApi>().getInvoiceCounts(*periodId);
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    std::vector<api::InvoiceStatusesAndCountsDto> counts;
    if (answer.data && answer.data->data()) {
        for (const auto &entry : *answer.data->data())
            counts.push_back(entry);
    }
    // The period is compared, not the company, so counts are also dropped when another period of
    // the same company was chosen during the request.
    if (m_companies.currentCompanyPeriodId() == periodId)
        showInvoiceCounts(counts);
}

// Entries of the same status add up: two Draft entries with 3 and 2 give 5. An entry without a
// count adds 0, and a status that is not in the list gives 0.
int HomeViewModel::countOf(api::InvoiceStatuses status) const
{
    std::int64_t sum = 0;
    for (const auto &entry : m_counts) {
        if (entry.status() == status)
            sum += entry.count().value_or(0);
    }
    return int(sum);
}

int HomeViewModel::draftInvoicesCount() const
{
    return countOf(api::InvoiceStatuses::Draft);
}

int HomeViewModel::waitingImportInvoicesCount() const
{
    return countOf(api::InvoiceStatuses::WaitingImport);
}

// Ties each action to its title key and to the status it works on. Negative counts are raised to
// 0, so -1 gives the same entry as no invoices at all.
std::vector<QuickInvoiceActionEntry> quickInvoiceActionEntries(int drafts, int waitingImport)
{
    return {
        {"sign", "invoice_quick_actions_draft_title", api::InvoiceStatuses::Draft,
         std::max(drafts, 0)},
        {"process", "invoice_quick_actions_waiting_import_title",
         api::InvoiceStatuses::WaitingImport, std::max(waitingImport, 0)},
    };
}

// Built anew from the current counts at each call.
QVariantList HomeViewModel::quickInvoiceActions() const
{
    QVariantList entries;
    for (const QuickInvoiceActionEntry &entry :
         quickInvoiceActionEntries(draftInvoicesCount(), waitingImportInvoicesCount())) {
        QVariantMap shown {
            {"action", entry.action}, {"labelKey", entry.labelKey}, {"status", int(entry.status)}};
        // The key is left out when there is nothing to count: with 4 drafts and 0 waiting imports
        // the first map has badgeCount 4 and the second has no badgeCount.
        if (entry.badgeCount > 0)
            shown.insert(QStringLiteral("badgeCount"), entry.badgeCount);
        entries.append(shown);
    }
    return entries;
}

// A load set here goes before the marketplace feature's. Setting an empty function gives the
// choice back to the one in HomeEntries.
void HomeViewModel::setMarketplaceOrdersLoad(std::function<QCoro::Task<int>()> load)
{
    m_marketplaceLoad = std::move(load);
}

QCoro::Task<> HomeViewModel::getQuickMarketplaceOrders()
{
    return noteMissedPeriod([this] { return readMarketplaceCount(); });
}

QCoro::Task<> HomeViewModel::readMarketplaceCount()
{
    const auto &load = m_marketplaceLoad ? m_marketplaceLoad : m_entries.marketplaceOrdersLoad();
    // With no load from either side the count stays as it is.
    if (!load)
        co_return;
    QPointer<HomeViewModel> self(this);
    // Taken before the await, so that it names the company the count was asked for.
    const auto companyId = m_companies.currentCompanyId();
    const int count = co_await load();
    // A count of the last company is not shown for the next.
    if (!self || m_companies.currentCompanyId() != companyId)
        co_return;
    if (count != m_marketplaceCount) {
        m_marketplaceCount = count;
        emit marketplaceCountChanged();
    }
}

// Gives the same six tiles in the same order whether or not a balance has been read.
QVariantList HomeViewModel::balanceTiles() const
{
    const auto &balance = m_companies.companyBalance();
    // Takes a pointer to a getter of the balance. A balance not yet read and a field without a
    // value both come out as 0.
    const auto value
        = [&balance](auto field) { return balance ? ((*balance).*field)().value_or(0.0) : 0.0; };
    const double incoming = value(&api::CompanyBalanceDto::filteredIncomingInvoicesTotal);
    const double outgoing = value(&api::CompanyBalanceDto::filteredOutgoingInvoicesTotal);
    const double bank = value(&api::CompanyBalanceDto::bankAccountRem);
    const double cash = value(&api::CompanyBalanceDto::cashAccountRem);
    // Only the bank and cash tiles choose their label by sign. The amount keeps its sign: a bank
    // remainder of -120.5 gets the debt label and is still passed on as -120.5.
    return {
        tile("expenses", incoming, 2, "tileExpenses", true),
        tile("incomes", outgoing, 1, "tileIncomes", true),
        tile("act_total_debt", value(&api::CompanyBalanceDto::actDebit), 3, "tileActDebt", false),
        tile("act_total_need_payment", value(&api::CompanyBalanceDto::actCredit), 3,
             "tileActCredit", false),
        tile(signedLabel(bank, "bank_account_total_debt", "bank_account_total_need_payment",
                         "bank_account_total"),
             bank, 5, "tileBank", false),
        tile(signedLabel(cash, "cash_account_total_debt", "cash_account_total_need_payment",
                         "cash_account_total"),
             cash, 5, "tileCash", false),
    };
}

bool HomeViewModel::showCompanyBalance() const
{
    return m_settings.showCompanyBalance();
}

// Empty while no status is known, and also for a status that has no label here.
QString HomeViewModel::registrationStatusLabel() const
{
    using S = api::InvoiceSvcProviderRegistrationStatuses;
    const auto status = m_eInvoiceQuiz.invoiceSvcProviderRegistrationStatuses();
    if (!status)
        return QString();
    switch (*status) {
    case S::Completed:
        return QStringLiteral("completed");
    case S::InProgress:
        return QStringLiteral("in_progress");
    case S::NotStarted:
        return QStringLiteral("not_started");
    case S::RegistrationRequestReceived:
        return QStringLiteral("registration_request_received");
    case S::Cancelled:
        return QStringLiteral("cancelled");
    case S::NotTaxpayer:
        return QStringLiteral("not_taxpayer");
    default:
        return QString();
    }
}

// A status not yet known compares unequal to NotStarted, so this is false until one has been read.
bool HomeViewModel::registrationNotStarted() const
{
    return m_eInvoiceQuiz.invoiceSvcProviderRegistrationStatuses()
        == api::InvoiceSvcProviderRegistrationStatuses::NotStarted;
}

// The mark is cleared before the reload starts, because the periods' answer during it calls
// catchUpOnTop, which would read the same figures a second time. A read that misses its period
// again sets the mark anew.
void HomeViewModel::start()
{
    // The pull reads everything again, the figures missed too.
    m_figuresMissedFor.reset();
    runInBackground(reload());
}

QCoro::Task<> HomeViewModel::reload()
{
    // Periods whose read failed are read again, and the balance in the period read; the
    // dashboard's reads that need the period wait for that read, and go by it when it fails.
    // So do the lists whose last read failed, which the pull reads again.
    const CompanyStore::ReadRound round(m_companies);
    std::optional<QCoro::Task<Outcome>> again;
    // Started before init, so that the dashboard's reads find the periods' read already under way.
    // When the periods have not failed, the optional stays empty.
    if (m_companies.periodsState() == CompanyStore::PeriodsState::ReadFailed)
        again = settled(readPeriodsAgain());
    auto loads = settled(init());
    auto lists = settled(m_companies.reloadRoundLists(CompanyStore::RoundStart::Pull));
    std::exception_ptr againFailure;
    if (again)
        againFailure = (co_await std::move(*again)).failure;
    const std::exception_ptr loadsFailure = (co_await std::move(loads)).failure;
    const std::exception_ptr listsFailure = (co_await std::move(lists)).failure;
    // All parts have ended before a failure is told. The periods come first, then the dashboard,
    // then the lists, and a part that went well holds a null pointer and is skipped.
    for (const std::exception_ptr &failure : {againFailure, loadsFailure, listsFailure})
        if (failure)
            std::rethrow_exception(failure);
}

// The balance is read only when the periods turn out active. With no active period it ends without
// a message.
QCoro::Task<> HomeViewModel::readPeriodsAgain()
{
    QPointer<HomeViewModel> self(this);
    CompanyStore &companies = m_companies;
    const auto company = companies.currentCompanyId();
    co_await companies.getCompanyPeriods();
    // Another company was chosen during the read, so neither the failure nor the balance is this
    // read's concern any more.
    if (!self || companies.currentCompanyId() != company)
        co_return;
    // Asked for by the pull: a read that fails again is told as what it is.
    if (companies.periodsState() == CompanyStore::PeriodsState::ReadFailed)
        m_messages.showError(companies.periodsFailure());
    else if (companies.periodsState() == CompanyStore::PeriodsState::Active)
        co_await companies.getCompanyBalance();
}

// The page is asked for by m_index, not by the argument. On tab 2, showTab(-1) is refused by the
// setter and page 2 is requested, so the bar and the page cannot drift apart.
void HomeViewModel::showTab(int index, bool animate)
{
    setBottomNavigationBarIndex(index);
    changePage(m_index, animate);
}

// The number is checked before the cast. The value of DateRangeFilterType::other and those above
// it are turned down here, without a signal or a read.
void HomeViewModel::chooseDateRange(int type)
{
    if (type < 0 || type >= int(DateRangeFilterType::other))
        return;
    runInBackground(setHomeDateRangeFilterType(DateRangeFilterType(type)));
}

// The lambda captures nothing because the closure is gone at the end of the statement while the
// coroutine still waits for the answer. Its parameter is copied into the frame and tells whether
// the view model still exists.
void HomeViewModel::leave()
{
    [](QPointer<HomeViewModel> self) -> QCoro::Task<> {
        const bool leaves = co_await self->onLeaveButtonPress();
        if (self && leaves)
            emit self->leaveConfirmed();
    }(this);
}

void HomeViewModel::toggleShowCompanyBalance()
{
    m_settings.toggleShowCompanyBalance();
}

void HomeViewModel::openWebSite()
{
    openLink(QUrl(QString::fromUtf8(settings::webSiteUrl)));
}

// The user's details are read first, so that the form starts from the current values. If that read
// throws, nothing below runs and no sheet opens.
QCoro::Task<> HomeViewModel::showQuickResendMailSheet()
{
    co_await m_user.getUserDetail();
    m_resendMail.setEditMode(false);
    const auto &details = m_user.currentUser();
    api::UserDetailsChangeDtoBuilder builder;
    builder.setFirstName(details.firstName())
        .setLastName(details.lastName())
        .setCellPhone(details.cellPhone())
        .setEmail(details.email());
    m_resendMail.setUserDetailsBuilder(std::move(builder));
    m_modals.showSheet(homeQmlUrl(HomeQml::QuickResendMailSheet));
}

void HomeViewModel::openResendMailSheet()
{
    runAction(m_messages, showQuickResendMailSheet());
}

void HomeViewModel::toggleResendMailEdit()
{
    // Leaving the edit mode without sending puts the stored address back; entering it leaves the
    // form as it is.
    if (m_resendMail.isEditMode())
        m_resendMail.restoreEmail(m_user.currentUser().email());
    m_resendMail.setEditMode(!m_resendMail.isEditMode());
}

void HomeViewModel::submitResendMail()
{
    // A form that does not validate stays open with a message, and nothing is submitted.
    if (!m_resendMail.form()->validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    m_resendMail.submit();
}

void HomeViewModel::showQuickInvoiceActionsSheet()
{
    m_modals.showSheet(homeQmlUrl(HomeQml::QuickInvoiceActionsSheet));
}

void HomeViewModel::openQuickInvoiceActions(const QString &action, const QString &titleKey,
                                            int status)
{
    // Closes whatever modal is on top, so this is meant to be called from the quick actions sheet
    // itself.
    m_modals.closeTop();
    m_navigator.pushNamed(QStringLiteral("/quick-invoice-actions"),
                          QVariantMap {{QStringLiteral("title"), titleKey},
                                       {QStringLiteral("action"), action},
                                       {QStringLiteral("status"), status}});
}

// The route is taken by value because the coroutine can wait for the request long after the
// caller's string is gone.
QCoro::Task<> HomeViewModel::despatchFlow(QString route)
{
    QPointer<HomeViewModel> self(this);
    // A despatch activation among the registrations opens the module whatever the request
    // says: the entry opens at once and the request is read beside it (its failure is shown by
    // the company store).
    if (m_companies.hasDespatchProviderRegistrationActivation()) {
        runInBackground(m_companies.getDespatchRegistrationRequest());
        openRoute(route);
        co_return;
    }
    // Here the answer decides, so it is waited for. If the request throws, neither the route nor
    // the activation sheet opens.
    co_await m_companies.getDespatchRegistrationRequest();
    if (!self)
        co_return;
    if (m_companies.canAccessDespatchModule())
        openRoute(route);
    else
        openEDespatchActivationSheet();
}

void HomeViewModel::openDespatchFlow(bool outgoing)
{
    // The request's failure has been shown by the company store; the entry opens nothing.
    runInBackground(despatchFlow(outgoing ? QStringLiteral("/outgoing-despatch-list-screen")
                                          : QStringLiteral("/incoming-despatch-list-screen")));
}

void HomeViewModel::openNewOutgoingDespatch()
{
    // The despatch feature hands in the form's opener, which prepares a new despatch; until
    // then the route opens by name.
    runInBackground(despatchFlow(QStringLiteral("/outgoing-despatch-form-screen")));
}

// Tells the sheet whether a registration request already exists, so it can differ before and after
// the activation was asked for.
void HomeViewModel::openEDespatchActivationSheet()
{
    const auto &request = m_companies.despatchSvcRegistrationRequest();
    m_modals.showSheet(homeQmlUrl(HomeQml::EDespatchActivationSheet),
                       {{QStringLiteral("requested"), request.has_value()}});
}

void HomeViewModel::requestDespatchActivation()
{
    runInBackground(m_companies.requestDespatchActivation());
}

// The index appears under two names, and the range is written as its enum number. The duration,
// curve and controller are fixed texts, not read from any state.
QString HomeViewModel::toString() const
{
    return storeTextForm({
        {"bottomNavigationBarIndex", QString::number(m_index)},
        {"pageDuration", QStringLiteral("0:00:00.750000")},
        {"curve", QStringLiteral("Cubic(0.40, 0.00, 0.20, 1.00)")},
        {"selectedHomeDateRangeFilterType", QString::number(int(m_range))},
        {"pageController", QStringLiteral("PageController")},
        {"selectedBarItem", QString::number(m_index)},
        {"bottomNavigationBarItems", QString::number(tabCount)},
    });
}

// The sign is checked before the cast, since -1 as a size_t would be a huge number. An index past
// the list does nothing, and neither does a tap when no feature has handed in an invoice opener.
void HomeViewModel::openLastTransaction(int index) const
{
    if (index >= 0 && std::size_t(index) < m_lastTransactions.size())
        m_entries.openInvoice(m_lastTransactions[std::size_t(index)]);
}

// An opener handed in for the route goes first, as its page may need data loaded before it opens;
// otherwise the route is pushed by name.
void HomeViewModel::openRoute(const QString &route)
{
    if (!m_entries.open(route))
        m_navigator.pushNamed(route);
}

} // namespace brantel

#include "HomeViewModel.moc"
