/*
 * Runs the paged invoice list that sales and purchases share: loading, picking for export, date
 * filtering and saving exports. loadPage asks the backend, drops stale answers and hands the
 * invoices to takePage, which updates the rows the page shows. Rows are built from m_invoices
 * through a cache and get their pick state last, so code that changes m_invoices or m_picked has
 * to refresh the rows too. Code that waits on the network checks afterwards that the view model
 * still exists.
 */
#include "features/finance/invoicelists/InvoiceListViewModel.h"

#include "api/rest/InvoiceQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/finance/invoicelists/InvoiceListRows.h"
#include "features/invoices/InvoiceStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include <QFileInfo>
#include <QPointer>

namespace brantel {

InvoiceListViewModel::InvoiceListViewModel(api::InvoiceDirection direction,
                                           const InvoiceListServices &services, QObject *parent)
    : QObject(parent)
    , m_api(services.api)
    , m_messages(services.messages)
    , m_navigator(services.navigator)
    , m_companies(services.companies)
    , m_settings(services.settings)
    , m_direction(direction)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
    // forgetCompanyData is virtual, so the signal reaches a subclass's override, which can drop
    // its own company data as well.
    connect(&m_companies, &CompanyStore::companyLeft, this,
            &InvoiceListViewModel::forgetCompanyData);
}

void InvoiceListViewModel::forgetCompanyData()
{
    // The filters and the range stay; the last company's rows, figures and picks go, and the
    // paging starts over so that an answer still on its way is dropped.
    pager.reset();
    leaveExportMode();
    setInvoiceCount(0);
    setInvoiceTotal(0);
    setInvoices({});
    m_choice.forget({m_dateFilter, heldFilter()});
}

QCoro::Task<> InvoiceListViewModel::readForChoice(const std::function<QCoro::Task<>()> &read)
{
    // Taken at the call, before the read starts, so it names the choice this read belongs to. When
    // run hands back an earlier choice, the filter is restored before the range, because listeners
    // of dateFilterChanged may read the custom dates.
    InvoiceListChoice chosen {m_dateFilter, heldFilter()};
    return m_choice.run(this, std::move(chosen), read(), [this](const InvoiceListChoice &shown) {
        pager.backToShownLoad();
        putFilter(shown.filter);
        setDateFilter(shown.range);
        emit filterChanged();
        // The sheet's dates follow the custom days as well as the range.
        emit dateFilterChanged();
    });
}

InvoiceListViewModel::~InvoiceListViewModel() = default;

void InvoiceListViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

void InvoiceListViewModel::setInvoices(QList<api::InvoiceDto> list)
{
    // An equal list ends here, so a reload that brings the same invoices neither rebuilds rows nor
    // signals.
    if (list == m_invoices)
        return;
    m_invoices = std::move(list);
    showRows();
    emit invoicesChanged();
}

// Applies a change to a loaded invoice without a reload. written gets the current row and returns
// its new content, or nothing when the invoice is to leave the list. An id that is not loaded
// changes nothing.
void InvoiceListViewModel::showInvoiceWritten(const std::string &invoiceId,
                                              const InvoiceRowWrite &written)
{
    const auto found
        = std::find_if(m_invoices.cbegin(), m_invoices.cend(),
                       [&](const api::InvoiceDto &row) { return row.id() == invoiceId; });
    if (found == m_invoices.cend())
        return;
    if (const auto now = written(*found)) {
        putInPlace(*now);
        return;
    }
    QList<api::InvoiceDto> kept;
    for (const auto &row : std::as_const(m_invoices))
        if (row.id() != invoiceId)
            kept.append(row);
    // A removed invoice must leave the picks too, or its id would still be counted and exported.
    if (m_picked.removeAll(QString::fromStdString(invoiceId)) > 0)
        emit selectionChanged();
    setInvoiceCount(std::max(0, m_count - 1));
    setInvoices(std::move(kept));
}

void InvoiceListViewModel::takePage(bool loadMore, const QList<api::InvoiceDto> &items)
{
    // When appendPage returns true, the rows already shown stay as they are and just the new ones
    // are added. Otherwise the merged list goes through setInvoices, which compares, rebuilds and
    // signals by itself.
    if (!pager.appendPage(loadMore, items, m_invoices)) {
        setInvoices(pager.mergePage(loadMore, items, m_invoices));
        return;
    }
    if (items.isEmpty())
        return;
    appendRows(items);
    emit invoicesChanged();
}

QVariantMap InvoiceListViewModel::pickedRow(QVariantMap row) const
{
    // row is a copy, so the pick state stays out of the cached row and a changed pick needs no
    // cache reset.
    row.insert(QStringLiteral("selected"),
               m_picked.contains(row.value(QStringLiteral("id")).toString()));
    return row;
}

void InvoiceListViewModel::appendRows(const QList<api::InvoiceDto> &page)
{
    // Only the page's rows are built; the rows shown stay untouched.
    const QVariantList added = m_rowCache.append(page, [this](const api::InvoiceDto &invoice) {
        return invoiceListRow(invoice, m_direction);
    });
    QVariantList rows;
    rows.reserve(added.size());
    for (const QVariant &row : added)
        rows.append(pickedRow(row.toMap()));
    m_rows.appendRows(rows);
}

void InvoiceListViewModel::showRows()
{
    const std::vector<api::InvoiceDto> records(m_invoices.cbegin(), m_invoices.cend());
    QVariantList built = m_rowCache.rows(records, [this](const api::InvoiceDto &invoice) {
        return invoiceListRow(invoice, m_direction);
    });
    // A next page appends rows; a pick changes only its own row.
    QVariantList rows;
    rows.reserve(built.size());
    for (const QVariant &row : built)
        rows.append(pickedRow(row.toMap()));
    m_rows.showRows(rows);
}

void InvoiceListViewModel::setInvoiceCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    emit invoiceCountChanged();
}

void InvoiceListViewModel::setInvoiceTotal(double total)
{
    if (total == m_total)
        return;
    m_total = total;
    emit invoiceTotalChanged();
}

void InvoiceListViewModel::setExportMode(bool on)
{
    if (on == m_exportMode)
        return;
    m_exportMode = on;
    emit exportModeChanged();
}

void InvoiceListViewModel::setDateFilter(DateRangeFilterType type)
{
    if (type == m_dateFilter)
        return;
    m_dateFilter = type;
    emit dateFilterChanged();
}

void InvoiceListViewModel::pageClosed()
{
    // Picks do not outlive the page, and the pager's reset makes loadPage drop an answer that is
    // still on its way.
    leaveExportMode();
    pager.reset();
}

int InvoiceListViewModel::pickedCount() const
{
    if (!m_allSelected)
        return int(m_picked.size());
    // With everything selected, the count also covers invoices not loaded yet: it is the total
    // less the loaded ones that cannot be exported. A total of 50 with 3 such rows among the 20
    // loaded gives 47.
    const auto notExportable
        = std::count_if(m_invoices.cbegin(), m_invoices.cend(), [this](const auto &invoice) {
              return !isExportableInvoice(invoice, m_direction);
          });
    return m_count - int(notExportable);
}

bool InvoiceListViewModel::allPicked() const
{
    const auto exportable
        = std::count_if(m_invoices.cbegin(), m_invoices.cend(), [this](const auto &invoice) {
              return isExportableInvoice(invoice, m_direction);
          });
    // Comparing sizes is enough because ids enter m_picked after the exportable test. With 3
    // exportable rows loaded, 3 picks give true, and a next page with 2 more makes it false again.
    // A list with nothing exportable never counts as all picked.
    return exportable > 0 && m_picked.size() == exportable;
}

void InvoiceListViewModel::loadMore()
{
    // Once the loaded rows reach the backend's count, no further page is asked for.
    if (m_count != loadedCount())
        m_nextPages.loadMore(pager, m_messages, [this] { return reload(true); });
}

void InvoiceListViewModel::tapInvoice(const QString &invoiceId)
{
    if (m_exportMode) {
        togglePick(invoiceId);
        return;
    }
    const std::string id = invoiceId.toStdString();
    const auto found = std::find_if(m_invoices.cbegin(), m_invoices.cend(),
                                    [&](const api::InvoiceDto &row) { return row.id() == id; });
    if (found != m_invoices.cend() && m_showActionSheet)
        m_showActionSheet(*found);
}

void InvoiceListViewModel::togglePick(const QString &invoiceId)
{
    const std::string id = invoiceId.toStdString();
    const auto found = std::find_if(m_invoices.cbegin(), m_invoices.cend(),
                                    [&](const api::InvoiceDto &row) { return row.id() == id; });
    if (found == m_invoices.cend())
        return;
    if (!isExportableInvoice(*found, m_direction)) {
        m_messages.showInfo(
            KitLocale::translate(QStringLiteral("only_sent_invoices_can_be_exported")));
        return;
    }
    if (!m_picked.removeOne(invoiceId))
        m_picked.append(invoiceId);
    // The selected flag is stored in the rows, so they are rebuilt for the pick to show.
    showRows();
    emit selectionChanged();
}

void InvoiceListViewModel::setAllPicked(bool on)
{
    // Emptied in both cases, so turning it on twice adds no id twice. m_allSelected is kept apart
    // from the picks because it makes exportPicked send no id list at all.
    m_picked.clear();
    m_allSelected = on;
    if (on)
        for (const auto &invoice : m_invoices)
            if (isExportableInvoice(invoice, m_direction))
                m_picked.append(QString::fromStdString(invoice.id().value_or("")));
    showRows();
    emit selectionChanged();
}

void InvoiceListViewModel::enterExportMode()
{
    setExportMode(true);
}

void InvoiceListViewModel::leaveExportMode()
{
    // Read before clearing. The flag counts too, because select-all on a list with nothing
    // exportable leaves m_picked empty but m_allSelected set.
    const bool hadPicks = !m_picked.isEmpty() || m_allSelected;
    m_picked.clear();
    m_allSelected = false;
    setExportMode(false);
    if (hadPicks) {
        showRows();
        emit selectionChanged();
    }
}

void InvoiceListViewModel::exportPicked()
{
    if (!m_picked.isEmpty()) {
        std::optional<api::InvoiceDto> first;
        if (!m_invoices.isEmpty())
            first = m_invoices.first();
        // Single picks go out as ids. Select-all passes no ids, so the export covers the whole
        // span, and only then is the span's length limited.
        if (!m_allSelected) {
            std::vector<std::string> ids;
            for (const QString &id : std::as_const(m_picked))
                ids.push_back(id.toStdString());
            runAction(m_messages, exportPdf(std::move(first), std::move(ids)));
        } else {
            const std::optional<QDateTime> start = customStart();
            const std::optional<QDateTime> end = customEnd();
            const bool yearLong = m_dateFilter == DateRangeFilterType::thisYear
                || m_dateFilter == DateRangeFilterType::lastYear;
            // daysTo gives the difference between the dates: with the sales list's limit of 31, 1
            // January to 1 February is 31 and passes, while 2 February makes 32 in all and is
            // refused. If either custom date is missing, this test does not apply.
            const bool tooLong
                = start && end && start->date().daysTo(end->date()) > wholeSpanDayLimit();
            if (yearLong || tooLong)
                m_messages.showError(
                    KitLocale::translate(QStringLiteral("export_pdf_limit_error")));
            else
                runAction(m_messages, exportPdf(std::move(first), std::nullopt));
        }
    }
    // Reached after a refusal as well. The ids were copied out above, so clearing the picks does
    // not touch an export already started.
    leaveExportMode();
}

void InvoiceListViewModel::chooseDateRange(int type)
{
    setDateFilter(DateRangeFilterType(type));
    load(false);
    emit scrollToTop();
}

void InvoiceListViewModel::newInvoice()
{
    if (m_newInvoice)
        m_newInvoice();
}

void InvoiceListViewModel::applyFilter(const QString &startText, const QString &endText)
{
    // Text that holds no valid date leaves that end unset. 2024-05-01 becomes the local start of
    // that day.
    auto read = [](const QString &text) -> std::optional<QDateTime> {
        const QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (day.isValid())
            return day.startOfDay();
        const QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        if (moment.isValid())
            return moment;
        return std::nullopt;
    };
    setDateFilter(DateRangeFilterType::other);
    setCustomDates(read(startText), read(endText));
    load(false);
}

QVariantList InvoiceListViewModel::statusOptions() const
{
    return invoiceStatusOptions(m_direction);
}

QVariantList InvoiceListViewModel::typeOptions() const
{
    return invoiceListTypeOptions();
}

QVariantList InvoiceListViewModel::scenarioOptions() const
{
    return invoiceScenarioOptions();
}

QString InvoiceListViewModel::startText() const
{
    if (m_dateFilter == DateRangeFilterType::other) {
        const std::optional<QDateTime> start = customStart();
        return start ? dateOnlyText(*start) : QString();
    }
    return dateOnlyText(dateRangeStartDate(m_dateFilter, now()));
}

QString InvoiceListViewModel::endText() const
{
    if (m_dateFilter == DateRangeFilterType::other) {
        const std::optional<QDateTime> end = customEnd();
        return end ? dateOnlyText(*end) : QString();
    }
    return dateOnlyText(dateRangeEndDate(m_dateFilter, now()));
}

// A filter date wins over the range type and is widened to its whole day: noon on 5 May starts at
// the beginning of 5 May, and in rangeEnd it runs to the end of that day. Each end falls back on
// the range by itself.
QDateTime InvoiceListViewModel::rangeStart(const std::optional<QDateTime> &filterStart) const
{
    return filterStart ? startOfDay(*filterStart) : dateRangeStartDate(m_dateFilter, now());
}

QDateTime InvoiceListViewModel::rangeEnd(const std::optional<QDateTime> &filterEnd) const
{
    return filterEnd ? endOfDay(*filterEnd) : dateRangeEndDate(m_dateFilter, now());
}

api::ExportInvoiceListFilterDto InvoiceListViewModel::excelFilter(const QDateTime &start,
                                                                  const QDateTime &end) const
{
    return api::ExportInvoiceListFilterDtoBuilder()
        .setCompanyId(m_companies.currentCompanyId())
        .setIssueDateOnStart(apiDate(start))
        .setIssueDateOnEnd(apiDate(end))
        .build();
}

QString InvoiceListViewModel::categoryPart(const std::optional<api::InvoiceDto> &firstInvoice)
{
    const std::optional<std::string> category
        = firstInvoice ? firstInvoice->categoryName() : std::nullopt;
    // The text is meant for a file name, hence the sanitizing; without an invoice or a category it
    // is the literal word null.
    return category ? sanitizeFileName(QString::fromStdString(*category)) : QStringLiteral("null");
}

std::optional<api::List<std::string>>
InvoiceListViewModel::idListOf(const std::optional<std::vector<std::string>> &ids)
{
    // Absent and empty stay different: absent is what exportPicked passes for the whole span.
    if (!ids)
        return std::nullopt;
    return api::List<std::string>(*ids);
}

QCoro::Task<> InvoiceListViewModel::loadPage(InvoiceListQuery query, QDateTime start, QDateTime end,
                                             bool loadMore)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // startPage comes first, since skip and query belong to the page it starts. The query number
    // is copied because another load can move the pager on during the wait.
    const FirstPageHold firstPage = pager.startPage(loadMore);
    const int skip = pager.skip();
    const int pageQuery = pager.query();
    // One chosen status is sent alone; without a choice the preferred ones from the settings are.
    // This has to run before query is moved below.
    std::vector<api::InvoiceStatuses> statuses = query.status
        ? std::vector<api::InvoiceStatuses>(1, *query.status)
        : m_settings.preferredInvoiceStatuses();
    const auto [asked, from, to, askedStatuses] = pager.criteria(
        loadMore,
        std::tuple(std::move(query), std::move(start), std::move(end), std::move(statuses)));
    QPointer<InvoiceListViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<InvoiceQueryApi>().getInvoices(
            api::List<api::InvoiceStatuses>(askedStatuses), std::string("issueDate desc"),
            PaginationHelper<api::InvoiceDto>::pageSize, companyId, asked.criteriaStr, m_direction,
            asked.scenario, asked.type, apiDate(from), apiDate(to), asked.isPaid, asked.isUnpaid,
            asked.isPartiallyPaid, asked.isMarketplaceInvoice, skip)));
    // self is tested first, as the other tests read members. The answer is dropped when the view
    // model is gone, a newer load has started or the company has changed, so it cannot overwrite
    // the current list.
    if (!self || !pager.isLatest(pageQuery) || m_companies.currentCompanyId() != companyId)
        co_return;
    const auto &page = answer.data;
    QList<api::InvoiceDto> items;
    if (page && page->items())
        for (const auto &item : *page->items())
            items.append(item);
    // An answer without a page counts as an empty one with zero figures. The figures are set
    // before the rows, so listeners of invoicesChanged find the new count.
    setInvoiceCount(page ? int(page->totalCount().value_or(0)) : 0);
    setInvoiceTotal(page ? page->totalAmount().value_or(0) : 0);
    takePage(loadMore, items);
}

// Unlike loadPage, this does not go through showOnFailure, so reporting a failure is left to the
// caller. An empty result can also mean that the view model was destroyed during the wait.
QCoro::Task<std::optional<api::InvoiceDto>>
InvoiceListViewModel::fetchInvoice(std::string invoiceId)
{
    QPointer<InvoiceListViewModel> self(this);
    const auto answer
        = co_await withLoading(m_api.group<InvoiceQueryApi>().getInvoiceById(invoiceId));
    if (!self || !answer.data || !answer.data->data())
        co_return std::nullopt;
    co_return *answer.data->data();
}

bool InvoiceListViewModel::holds(const std::string &invoiceId) const
{
    return std::any_of(m_invoices.cbegin(), m_invoices.cend(),
                       [&](const api::InvoiceDto &row) { return row.id() == invoiceId; });
}

void InvoiceListViewModel::putInPlace(const api::InvoiceDto &fresh)
{
    const auto found
        = std::find_if(m_invoices.cbegin(), m_invoices.cend(),
                       [&](const api::InvoiceDto &row) { return row.id() == fresh.id(); });
    if (found == m_invoices.cend())
        return;
    const qsizetype at = found - m_invoices.cbegin();
    QList<api::InvoiceDto> rows;
    rows.reserve(m_invoices.size());
    for (qsizetype i = 0; i < m_invoices.size(); ++i) {
        // The first match takes the fresh invoice and a later row with the same id is dropped. Ids
        // 7, 8, 7 with a fresh 7 become 7, 8.
        if (i == at)
            rows.append(fresh);
        else if (m_invoices[i].id() != fresh.id())
            rows.append(m_invoices[i]);
    }
    m_invoices = std::move(rows);
    showRows();
    emit invoicesChanged();
}

// titleKey is kept as a bare pointer across the wait, so it must point to text that outlives the
// request, such as a literal.
QCoro::Task<> InvoiceListViewModel::saveExcel(QCoro::Task<RestResponse<QByteArray>> request,
                                              const char *titleKey, QDateTime start, QDateTime end)
{
    QPointer<InvoiceListViewModel> self(this);
    const auto answer = co_await showOnFailure(this, m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    saveExcelExport(*m_folders, m_messages, answer.data,
                    KitLocale::translate(QString::fromLatin1(titleKey)), start, end);
}

QCoro::Task<> InvoiceListViewModel::savePdf(QCoro::Task<RestResponse<QByteArray>> request,
                                            QString fileName,
                                            std::optional<api::InvoiceDto> firstInvoice)
{
    QPointer<InvoiceListViewModel> self(this);
    const auto answer = co_await showOnFailure(this, m_messages, withLoading(std::move(request)));
    // A missing or empty body ends here, so no empty file is written and no viewer opens.
    if (!self || !answer.data || answer.data->isEmpty())
        co_return;
    QString path;
    // The file must be on disk before the viewer gets its path; a DocumentFileError shows its
    // message and stops before the navigation.
    try {
        path = downloadsFilePath(*m_folders, fileName);
        writeFileReplacing(path, *answer.data);
    } catch (const DocumentFileError &error) {
        m_messages.showError(QString::fromUtf8(error.what()));
        co_return;
    }
    ViewerArguments arguments;
    arguments.file = path;
    arguments.fileName = fileName;
    arguments.invoice = std::move(firstInvoice);
    arguments.savedPath = path;
    m_navigator.pushNamed(QStringLiteral("/viewer"), QVariant::fromValue(arguments));
}

} // namespace brantel
