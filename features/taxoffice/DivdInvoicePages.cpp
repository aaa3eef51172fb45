/*
 * Feeds the two invoice pages and runs their actions: opening, choosing a range, loading, syncing
 * and exporting. The invoice view model holds the lists and the range; its change signals rebuild
 * the rows here, so an action only changes the view model and the pages follow. Actions that wait
 * are coroutines that remember their page or sheet before the first wait and check afterwards that
 * it, and this object, still exist. The filter and the sync each keep a flag that turns away a
 * second start while one runs.
 */
#include "features/taxoffice/DivdInvoicePages.h"

#include "features/definitions/DefinitionStore.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "features/taxoffice/DivdInvoiceViewModel.h"
#include "features/taxoffice/TaxOfficeFeature.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QLocale>
#include <QPointer>
#include <QScopeGuard>

namespace brantel {

namespace divd {

namespace {

const QString pageDateFormat = QStringLiteral("dd MMMM yyyy");

QString textOf(const std::optional<std::string> &text)
{
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

QVariantMap invoiceRow(const api::AppDvDInvoiceDto &invoice,
                       const api::List<api::CurrencyModel> &currencies, const QDate &today)
{
    QDate issued = today;
    // The stored instant is turned into local time before its day is taken: at UTC+3, 21:00 UTC on
    // the 4th is midnight on the 5th and must show as the 5th. Microseconds are divided by 1000
    // for Qt's milliseconds. An invoice without a date shows today.
    if (const auto &date = invoice.issueDate())
        issued = QDateTime::fromMSecsSinceEpoch(date->microsecondsSinceEpoch() / 1000, Qt::UTC)
                     .toLocalTime()
                     .date();
    QString currency;
    if (const auto id = invoice.currencyId()) {
        // An id the list does not hold leaves the currency empty; the rows are built again when
        // the definitions change, which fills it in.
        for (const auto &model : currencies) {
            if (model.id() == *id) {
                currency = textOf(model.code());
                break;
            }
        }
    }
    return {{QStringLiteral("title"), textOf(invoice.actName())},
            {QStringLiteral("docNo"), textOf(invoice.docNo())},
            {QStringLiteral("date"), QLocale(QLocale::Turkish).toString(issued, pageDateFormat)},
            {QStringLiteral("amount"), invoice.total().value_or(0)},
            {QStringLiteral("currency"), currency}};
}

QVariantMap portalInvoiceRow(const portal::IncomingInvoiceDto &invoice)
{
    // An amount the gateway wrote otherwise than its own way shows as 0 instead of failing.
    const double amount
        = tryParseAmount(invoice.odenecekTutar.value_or(QStringLiteral("0"))).value_or(0);
    // The date stays the gateway's own text: parsing it could raise, and one unreadable date would
    // then cost the whole list.
    return {{QStringLiteral("title"), invoice.unvan.value_or(QString())},
            {QStringLiteral("docNo"), invoice.faturaNo.value_or(QString())},
            {QStringLiteral("date"), invoice.duzenlenmeTarihi.value_or(QString())},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("currency"), invoice.paraBirimi.value_or(QString())}};
}

QString rangeText(const QDateTime &start, const QDateTime &end)
{
    const QLocale turkish(QLocale::Turkish);
    return turkish.toString(start.date(), pageDateFormat) + QStringLiteral(" - ")
        + turkish.toString(end.date(), pageDateFormat);
}

QString invoicePageRoute(const DivdAuthViewModel &auth)
{
    return auth.selectedAccount() ? QStringLiteral("/divd-account-invoice")
                                  : QStringLiteral("/divd-invoice");
}

} // namespace divd

namespace {

// The sync's layer: the loading overlay's layers from the start of the task to its end, with
// no delay, so that nothing is tapped while the gateway is walked.
template<typename T> QCoro::Task<T> coveringWindow(QCoro::Task<T> task)
{
    LoadingOverlay &overlay = serviceLocator().get<LoadingOverlay>();
    // Both guards live in the coroutine's frame, so they are released when the task ends, by a
    // result or by an exception, the turn before the overlay task.
    const detail::OverlayTask running(overlay);
    detail::OverlayTurn turn(overlay);
    turn.take();
    co_return co_await std::move(task);
}

std::optional<QDate> dateOfText(const QString &text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // An empty or unreadable text gives no date, which leaves that side of a custom range open.
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

DivdInvoicePages::DivdInvoicePages(DivdInvoiceViewModel &invoices, DivdAuthViewModel &auth,
                                   DefinitionStore &definitions, MessageStore &messages,
                                   Navigator &navigator, ModalStack &modals, QObject *parent)
    : QObject(parent)
    , m_invoices(invoices)
    , m_auth(auth)
    , m_definitions(definitions)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_modals(modals)
{
    connect(&m_invoices, &DivdInvoiceViewModel::invoiceListChanged, this,
            &DivdInvoicePages::showAccountRows);
    // Account rows carry only a currency id, so they depend on the definitions as well as on the
    // invoices; portal rows bring their currency as text and need no such connection.
    connect(&m_definitions, &DefinitionStore::definitionsChanged, this,
            &DivdInvoicePages::showAccountRows);
    connect(&m_invoices, &DivdInvoiceViewModel::incominDivdInvoiceListChanged, this,
            &DivdInvoicePages::showPortalRows);
    connect(&m_invoices, &DivdInvoiceViewModel::incomingInvoiceCountChanged, this,
            &DivdInvoicePages::accountCountChanged);
    // The range is made of a preset and a custom filter, so a change of either one announces it.
    connect(&m_invoices, &DivdInvoiceViewModel::dateFilterChanged, this,
            &DivdInvoicePages::rangeChanged);
    connect(&m_invoices, &DivdInvoiceViewModel::filterModelChanged, this,
            &DivdInvoicePages::rangeChanged);
    // The signals tell of later changes only; lists already held by the view model need this first
    // build.
    showAccountRows();
    showPortalRows();
}

double DivdInvoicePages::accountCount() const
{
    return double(m_invoices.incomingInvoiceCount());
}

int DivdInvoicePages::dateFilter() const
{
    return int(m_invoices.dateFilter());
}

QString DivdInvoicePages::rangeText() const
{
    return divd::rangeText(m_invoices.effectiveStart(), m_invoices.effectiveEnd());
}

void DivdInvoicePages::showAccountRows()
{
    QVariantList rows;
    // Read once, so that undated invoices of one build share a day even across midnight.
    const QDate today = QDate::currentDate();
    for (const auto &invoice : m_invoices.invoiceList())
        rows.append(divd::invoiceRow(invoice, m_definitions.currencies(), today));
    m_accountRows.showRows(rows);
}

void DivdInvoicePages::showPortalRows()
{
    QVariantList rows;
    for (const auto &invoice : m_invoices.incominDivdInvoiceList())
        rows.append(divd::portalInvoiceRow(invoice));
    m_portalRows.showRows(rows);
}

QCoro::Task<> DivdInvoicePages::openFromTaxOfficeHome()
{
    // Without a selected account the page shows the gateway's own invoices, whose currency is
    // already text, so it opens without waiting for the currencies.
    if (!m_auth.selectedAccount()) {
        pushOnce(m_navigator, QStringLiteral("/divd-invoice"));
        co_return;
    }
    QPointer self(this);
    // The page opens over the page it was asked from, not over one opened meanwhile.
    const ActionPage page(m_navigator);
    // Fetched before the page opens, because its rows look their currency codes up in this list. A
    // failure here ends the action and no page opens.
    co_await m_definitions.getCurrencies();
    if (self && page.isOnTop())
        pushOnce(m_navigator, QStringLiteral("/divd-account-invoice"));
}

QCoro::Task<> DivdInvoicePages::openFromAppHome()
{
    if (m_auth.isLoggedIn()) {
        pushOnce(m_navigator, divd::invoicePageRoute(m_auth));
        co_return;
    }
    QPointer self(this);
    // The sheet opens over the page it was asked from, not over one opened meanwhile.
    const ActionPage page(m_navigator);
    co_await m_auth.prepareLoginSheet();
    if (self && page.isOnTop())
        m_modals.showSheet(taxOfficeQmlUrl(TaxOfficeQml::DivdLoginSheet));
}

QVariantMap DivdInvoicePages::sheetDates() const
{
    QDateTime start = dateRangeStartDate(m_invoices.dateFilter());
    QDateTime end = dateRangeEndDate(m_invoices.dateFilter());
    // The custom range has its dates in the filter model, not in the preset. A side left open
    // becomes an invalid QDateTime, which the return below turns into an empty text.
    if (m_invoices.dateFilter() == DateRangeFilterType::other) {
        const auto &filter = m_invoices.filterModel();
        start = filter.startDate ? QDateTime(*filter.startDate, QTime(0, 0)) : QDateTime();
        end = filter.endDate ? QDateTime(*filter.endDate, QTime(0, 0)) : QDateTime();
    }
    return {{QStringLiteral("start"), start.isValid() ? dateOnlyText(start) : QString()},
            {QStringLiteral("end"), end.isValid() ? dateOnlyText(end) : QString()}};
}

void DivdInvoicePages::openHomeModule()
{
    runAction(m_messages, openFromTaxOfficeHome());
}

void DivdInvoicePages::reloadAccountList()
{
    runAction(m_messages, m_invoices.fetchInvoicesFromService());
}

void DivdInvoicePages::loadMoreAccountList()
{
    // The pager decides whether a further page is due; the true argument asks the view model for a
    // next page instead of a fresh list.
    m_nextPages.loadMore(m_invoices.backendPager(), m_messages,
                         [this] { return m_invoices.fetchInvoicesFromService(true); });
}

void DivdInvoicePages::chooseRange(int type, bool load)
{
    // A preset leaves no custom date behind to override it.
    m_invoices.setFilterModel({});
    m_invoices.setDateFilter(DateRangeFilterType(type));
    // Without the load only the range changes, and the list keeps its rows until something else
    // fetches.
    if (load)
        runAction(m_messages, m_invoices.fetchInvoicesFromService());
}

void DivdInvoicePages::removeRange(bool load)
{
    // Removing the range means going back to today, not to an unlimited one.
    m_invoices.setFilterModel({});
    m_invoices.setDateFilter(DateRangeFilterType::today);
    if (load)
        runAction(m_messages, m_invoices.fetchInvoicesFromService());
}

void DivdInvoicePages::setCustomRange(const QString &startText, const QString &endText)
{
    m_invoices.setDateFilter(DateRangeFilterType::other);
    // "2024-03-05" with an empty end gives a start on 5 March and no end date.
    m_invoices.setFilterModel({dateOfText(startText), dateOfText(endText)});
}

void DivdInvoicePages::applyFilter(const QString &startText, const QString &endText)
{
    // A second tap while the load runs would start another one for the same sheet.
    if (m_applying)
        return;
    runAction(m_messages, applyThenClose(startText, endText));
}

QCoro::Task<> DivdInvoicePages::applyThenClose(QString startText, QString endText)
{
    QPointer self(this);
    // Taken before the wait: afterwards another modal may be on top, and closing that one would be
    // wrong. The pointer turns null if the user dismisses the sheet meanwhile.
    QPointer<ModalRoute> sheet = m_modals.top();
    m_applying = true;
    // The guard clears the flag on an exception too; otherwise one failed load would block the
    // filter for good. It holds a QPointer because the coroutine can outlive this object.
    const auto done = qScopeGuard([self] {
        if (self)
            self->m_applying = false;
    });
    setCustomRange(startText, endText);
    // A failed load has been shown; the sheet stays open.
    co_await m_invoices.fetchInvoicesFromService();
    // This object is checked before the sheet, since the modal stack is reached through a member.
    if (self && sheet)
        m_modals.close(sheet);
}

void DivdInvoicePages::sync(const QString &startText, const QString &endText, bool send)
{
    if (m_syncing)
        return;
    // The sync walks the gateway, so an answer that does not read must be told in the gateway's
    // fallback words, which the plain action runner would not do.
    runOnGatewayData(m_messages, syncThenClose(startText, endText, send));
}

QCoro::Task<> DivdInvoicePages::syncThenClose(QString startText, QString endText, bool send)
{
    QPointer self(this);
    QPointer<ModalRoute> sheet = m_modals.top();
    m_syncing = true;
    emit syncingChanged();
    // Clears the flag on each way out, early returns and exceptions included, and tells the page
    // so that it leaves its syncing state.
    const auto done = qScopeGuard([self] {
        if (self) {
            self->m_syncing = false;
            emit self->syncingChanged();
        }
    });
    setCustomRange(startText, endText);
    // A failed fetch has been shown; it sends nothing and the sheet stays open.
    co_await coveringWindow(m_invoices.fetchInvoiceList());
    if (!self)
        co_return;
    // The gateway answers a range without invoices with a refusal that reads as empty windows:
    // the user is told that the range holds none, and nothing is sent.
    if (m_invoices.incominDivdInvoiceList().empty()) {
        m_messages.showInfo(KitLocale::translate(QStringLiteral("divd_sync_no_invoices")));
        // Only the sending is skipped; control runs on to the close below, so the sheet does not
        // stay open over an empty range.
        send = false;
    }
    if (send) {
        // The sheet may have been dismissed during the fetch, in which case null is passed and the
        // invoices are still sent.
        co_await m_invoices.sendInvoicesToService(sheet.data());
        if (!self)
            co_return;
    }
    // This object was checked after the last wait, so only the sheet is still in question.
    if (sheet)
        m_modals.close(sheet);
}

void DivdInvoicePages::exportExcel()
{
    // The modal on top is closed first, so the export does not run beneath it.
    closeTopModal(m_modals);
    runAction(m_messages, m_invoices.exportInvoicesToExcel());
}

void DivdInvoicePages::accountPageEnded()
{
    m_invoices.clearInvoiceList();
}

void DivdInvoicePages::portalPageEnded()
{
    // Only the gateway's list is emptied here; the account list has its own page and its own end.
    m_invoices.setIncominDivdInvoiceList({});
}

} // namespace brantel
