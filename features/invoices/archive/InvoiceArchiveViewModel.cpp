/*
 * Turns the archive pages' actions into backend reads, file writes and navigation. A list read
 * goes from loadInvoiceList through readInvoiceList, which takes its range and filter via the
 * pager, to setInvoices, which updates the row model and then signals. An export takes the same
 * range, downloads the zip and saves it before reporting success. The date chip, the filter and
 * the pager are shared by these paths, so code that changes the range must do so before starting a
 * load. The asynchronous methods hold a QPointer to the object and check it after waiting, because
 * the object may be gone by then.
 */
#include "features/invoices/archive/InvoiceArchiveViewModel.h"

#include "api/rest/InvoiceUblApi.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/archive/ArchiveZipDownload.h"
#include "features/invoices/archive/InvoiceArchiveFiles.h"
#include "net/ApiClient.h"
#include "net/Endpoints.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QDir>
#include <QMetaEnum>
#include <QPointer>

namespace brantel {

namespace {

// Integer division drops what is below a millisecond: 1,500,999 microseconds become 1,500 ms. The
// result is in UTC, so a caller that shows its calendar day converts it to local time first.
QDateTime qtDate(const api::DateTime &value)
{
    return QDateTime::fromMSecsSinceEpoch(value.microsecondsSinceEpoch() / 1000, Qt::UTC);
}

// Prints the day as the value's own time zone sees it, without converting. No date gives an empty
// text.
QString invoiceArchiveLongDate(const std::optional<QDateTime> &date)
{
    return date ? KitLocale::locale().toString(date->date(), QStringLiteral("dd MMMM yyyy"))
                : QString();
}

// Replaces the "@NAME" mark inside the translated text: for the name PIECE and the value 12,
// "@PIECE" becomes "12". The match is case-sensitive, and a translation without the mark comes
// back unchanged.
QString withParameter(const char *key, const char *name, const QString &value)
{
    return KitLocale::translate(QString::fromLatin1(key))
        .replace(QStringLiteral("@") + QString::fromLatin1(name), value);
}

// The name's length is passed along with its data, so no terminating zero is relied on.
QString scenarioCode(api::InvoiceScenarios scenario)
{
    return invoiceScenarioProfileCode(QString::fromLatin1(
        api::enumMemberName(scenario).data(), qsizetype(api::enumMemberName(scenario).size())));
}

} // namespace

QVariantMap invoiceArchiveRow(const api::InvoiceUblDto &record)
{
    const QString status = textOr(record.status());
    // Compared with the raw status, before translation, so the colour does not depend on the
    // language. Anything but these three texts gets the other colour.
    const bool red = status == u"Draft" || status == u"Rejected" || status == u"Cancelled";
    // hasTotal and hasStatus let the page tell a missing value from a real one: a missing total
    // also reads as 0 in "total".
    return {
        {"receiverName", textOr(record.receiverName())},
        {"docNo", textOr(record.docNo())},
        {"hasTotal", record.total().has_value()},
        {"total", record.total().value_or(0)},
        {"currencyCode", textOr(record.currencyCode())},
        {"typeName", textOr(record.invoiceTypeName())},
        {"issueDate",
         record.issueDate() ? invoiceArchiveLongDate(wallClockOf(*record.issueDate())) : QString()},
        {"hasStatus", record.status().has_value()},
        {"statusText",
         status == u"BASARIYLA TAMAMLANDI"
             ? KitLocale::translate(QStringLiteral("completed_successfully"))
             : KitLocale::translate(status)},
        {"statusColour", red ? QStringLiteral("#DF4D79") : QStringLiteral("#37B08B")},
    };
}

// The order of m_choices is the order of the export sheet, and toggleChoice takes an index into
// it. Each choice starts selected through its type's default.
InvoiceArchiveViewModel::InvoiceArchiveViewModel(ApiClient &api, MessageStore &messages,
                                                 ModalStack &modals, Navigator &navigator,
                                                 const CompanyStore &companies,
                                                 InvoiceArchiveExportSeams seams, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_seams(std::move(seams))
    , m_folders(std::make_unique<SystemKnownFolders>())
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_choices {{QStringLiteral("pdf"), InvoiceArchiveExportModelType::pdf},
                 {QStringLiteral("ubl"), InvoiceArchiveExportModelType::ubl},
                 {QStringLiteral("excel"), InvoiceArchiveExportModelType::excel}}
{
}

// Defined here because the header only forward-declares KnownFolders, and the unique_ptr needs the
// full type to delete it.
InvoiceArchiveViewModel::~InvoiceArchiveViewModel() = default;

// Must not be given null, since saving and knownFolders() dereference the pointer. The former
// folders are destroyed, so a reference taken earlier from knownFolders() no longer holds.
void InvoiceArchiveViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

// Only sets the chip and signals; the rows stay as they are until a load is started, as
// chooseRange does.
void InvoiceArchiveViewModel::setArchiveDateFilter(DateRangeFilterType type)
{
    m_dateFilter = type;
    emit filterChanged();
}

// Passing false for the next page makes setInvoices replace the rows instead of appending. The
// current chip and filter are handed to m_shownChoice, as they outlive the company's rows.
void InvoiceArchiveViewModel::forgetCompanyData()
{
    m_pager.reset();
    setInvoices({}, 0, false);
    m_shownChoice.forget({m_dateFilter, m_filter});
}

// Takes the whole merged list, not just the new page. It counts as an append when it is longer
// than the list shown and begins with the same ettn values in the same order.
void InvoiceArchiveViewModel::setInvoices(QList<api::InvoiceUblDto> invoices, int count,
                                          bool nextPage)
{
    // Only a next page is an append: a refresh shows its rows anew, also where the first rows
    // have the ids of those shown, since their status may have changed.
    const bool appended = nextPage && invoices.size() > m_invoices.size()
        && std::equal(m_invoices.begin(), m_invoices.end(), invoices.begin(),
                      [](const auto &a, const auto &b) { return a.ettn() == b.ettn(); });
    QVariantList rows;
    // With 20 rows shown and 40 in the merged list, an append builds rows 20 to 39; otherwise it
    // starts from 0.
    for (qsizetype i = appended ? m_invoices.size() : 0; i < invoices.size(); ++i)
        rows.append(invoiceArchiveRow(invoices.at(i)));
    // The comparison and the start index above need the old list, so it is replaced only now. The
    // signal comes last, so that readers of hasMore and invoiceCount find list, count and rows in
    // step.
    m_invoices = std::move(invoices);
    m_invoiceCount = count;
    // A next page only adds its rows; the rows shown stay as they are.
    if (appended)
        m_rows.appendRows(rows);
    else
        m_rows.setRows(rows);
    emit invoiceListChanged();
}

// Counts downloads under way instead of keeping a flag, so overlapping exports stay "loading"
// until the last one ends. Going from 1 to 2 signals nothing; going from 1 to 0 does. Each true
// needs one matching false.
void InvoiceArchiveViewModel::setZipLoading(bool loading)
{
    const bool was = isArchivedZipLoading();
    m_zipLoading = std::max(0, m_zipLoading + (loading ? 1 : -1));
    if (was == isArchivedZipLoading())
        return;
    emit isArchivedZipLoadingChanged();
    // zipProgressText is empty while nothing loads, so it changes along with the loading state.
    emit zipProgressChanged();
}

// Each end is chosen on its own: a custom date wins, whatever the chip says, and a missing one
// falls back to the chip's range. A custom start of 5 March without an end thus gives the start of
// 5 March and the chip's own end.
std::pair<QDateTime, QDateTime> InvoiceArchiveViewModel::requestRange() const
{
    // Read once, so both ends are worked out from the same instant even around midnight.
    const QDateTime now = m_now();
    const QDateTime start = m_filter.startDate ? startOfDay(*m_filter.startDate)
                                               : dateRangeStartDate(m_dateFilter, now);
    const QDateTime end
        = m_filter.endDate ? endOfDay(*m_filter.endDate) : dateRangeEndDate(m_dateFilter, now);
    return {start, end};
}

QString InvoiceArchiveViewModel::toString() const
{
    return storeTextForm({
        {"invoiceList", recordListTextForm(m_invoices)},
        {"invoiceCount", QString::number(m_invoiceCount)},
        {"invoiceTotal", QString::number(invoiceTotal())},
        {"archiveDateFilter",
         QString::fromLatin1(
             QMetaEnum::fromType<DateRangeFilterType>().valueToKey(int(m_dateFilter)))},
        {"defaultFilterList", recordListTextForm(m_defaults)},
        {"isArchivedZipLoading", textFormOf(isArchivedZipLoading())},
    });
}

// Built from requestRange, so the text names the span that a request made now would ask for. The
// three texts go into one arg call, so a percent sign in one is not taken for a place marker.
QString InvoiceArchiveViewModel::rangeText() const
{
    const auto [start, end] = requestRange();
    return QStringLiteral("%1 %2 - %3")
        .arg(KitLocale::translate(QStringLiteral("date_between")), invoiceArchiveLongDate(start),
             invoiceArchiveLongDate(end));
}

QString InvoiceArchiveViewModel::criteriaStr() const
{
    return textOr(m_filter.criteriaStr);
}

// An empty text is stored as no value, so the request carries no search instead of an empty one.
// An unchanged value returns early and signals nothing. Setting the text does not read the list.
void InvoiceArchiveViewModel::setCriteriaStr(const QString &text)
{
    const auto value = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
    if (value == m_filter.criteriaStr)
        return;
    m_filter.criteriaStr = value;
    emit filterChanged();
}

// An invalid QVariant stands for "no scenario"; setScenario accepts the same form back.
QVariant InvoiceArchiveViewModel::scenario() const
{
    return m_filter.scenario ? QVariant(int(*m_filter.scenario)) : QVariant();
}

QVariant InvoiceArchiveViewModel::type() const
{
    return m_filter.type ? QVariant(int(*m_filter.type)) : QVariant();
}

QVariantList InvoiceArchiveViewModel::defaultRows() const
{
    const QDate today = m_now().date();
    QVariantList rows;
    for (const auto &period : m_defaults) {
        // Converted to local time before its day and month are used: 31 January 21:00 UTC is 1
        // February in a UTC+3 zone.
        const auto start = period.startDate()
            ? std::optional(qtDate(*period.startDate()).toLocalTime())
            : std::nullopt;
        const auto end = period.endDate() ? std::optional(qtDate(*period.endDate()).toLocalTime())
                                          : std::nullopt;
        // The month test comes before isCompleted, so a completed period that passes it still
        // reads as waiting. A period lacking either date can only be "waiting" or "all archived".
        QString state = QStringLiteral("invoices_waiting_to_be_archived");
        if (start && end && start->date().month() == today.month()
            && end->date().month() == today.month())
            state = QStringLiteral("invoices_waiting_to_be_archived_this_month");
        else if (period.isCompleted().value_or(false))
            state = QStringLiteral("all_invoices_archived");
        // "completed" follows the chosen state, not isCompleted itself, so the flag and the text
        // cannot disagree. A missing count shows as 0.
        rows.append(QVariantMap {
            {"startText",
             withParameter("archive_start_date", "DATE", invoiceArchiveLongDate(start))},
            {"endText", withParameter("archive_end_date", "DATE", invoiceArchiveLongDate(end))},
            {"countText",
             withParameter("piece", "PIECE", QString::number(period.totalCount().value_or(0)))},
            {"stateKey", state},
            {"completed", state == u"all_invoices_archived"},
        });
    }
    return rows;
}

// Keeps the order of m_choices, so a row's position on the sheet is the index toggleChoice
// expects.
QVariantList InvoiceArchiveViewModel::exportChoicesVariant() const
{
    QVariantList choices;
    for (const auto &choice : m_choices)
        choices.append(QVariantMap {{"label", choice.label}, {"selected", choice.selected}});
    return choices;
}

QCoro::Task<> InvoiceArchiveViewModel::loadDefaultFilters()
{
    QPointer<InvoiceArchiveViewModel> self(this);
    const auto periodId = co_await m_companies.periodForRead(this);
    // Without a period nothing is asked, and the periods already held stay.
    if (!self || !periodId)
        co_return;
    const auto answer = co_await showOnFailure(
        self, m_messages, withLoading(m_api.group<InvoiceUblApi>().getDefaultFilters(*periodId)));
    if (!self)
        co_return;
    // Filled apart from m_defaults, which is replaced in one step after sorting. An answer without
    // data gives an empty list.
    QList<api::InvoiceUblDefaultFilter> periods;
    if (answer.data && answer.data->data())
        for (const auto &period : *answer.data->data())
            periods.append(period);
    // Newest start first. A missing start counts as the smallest value and goes last: January,
    // none, March becomes March, January, none. Periods with equal starts keep the backend's
    // order.
    std::stable_sort(periods.begin(), periods.end(), [](const auto &a, const auto &b) {
        const auto micros = [](const api::InvoiceUblDefaultFilter &period) {
            return period.startDate() ? period.startDate()->microsecondsSinceEpoch()
                                      : std::numeric_limits<std::int64_t>::min();
        };
        return micros(a) > micros(b);
    });
    m_defaults = std::move(periods);
    emit defaultFilterListChanged();
}

// Not a coroutine itself: it hands back the task of the read. A next page bypasses m_shownChoice,
// as it continues a choice already made.
QCoro::Task<> InvoiceArchiveViewModel::loadInvoiceList(bool loadMore)
{
    if (loadMore)
        return readInvoiceList(true);
    // Captured before the read starts, because readInvoiceList may clear m_filter. For a preset
    // the filter stays empty here, matching that clearing.
    Choice chosen {m_dateFilter, {}};
    if (m_dateFilter == DateRangeFilterType::other)
        chosen.filter = m_filter;
    return m_shownChoice.run(this, std::move(chosen), readInvoiceList(false),
                             [this](const Choice &shown) {
                                 // The pager goes back together with the chip and the filter;
                                 // restoring only some of them would leave the page describing
                                 // other rows than those shown.
                                 m_pager.backToShownLoad();
                                 m_dateFilter = shown.range;
                                 m_filter = shown.filter;
                                 emit filterChanged();
                             });
}

QCoro::Task<> InvoiceArchiveViewModel::readInvoiceList(bool loadMore)
{
    // A named local, so it is held until the coroutine ends; as a temporary it would be released
    // at once.
    const FirstPageHold firstPage = m_pager.startPage(loadMore);
    // Both are taken before the first wait, because another load can move the pager while this one
    // is suspended.
    const int skip = m_pager.skip();
    const int pageQuery = m_pager.query();
    // A preset drops the custom dates before requestRange is called, which would otherwise prefer
    // them. Search, scenario and type go too, so they last through a first-page read only with the
    // custom range.
    if (!loadMore && m_dateFilter != DateRangeFilterType::other) {
        m_filter = InvoiceArchiveFilterModel();
        emit filterChanged();
    }
    // The request uses what the pager hands back, not the members, which the user may have edited
    // since the first page was read.
    const auto [range, filter] = m_pager.criteria(loadMore, std::pair(requestRange(), m_filter));
    const auto [start, end] = range;
    QPointer<InvoiceArchiveViewModel> self(this);
    // A missing period does not end the read here, unlike in loadDefaultFilters; the request is
    // sent without one.
    const std::optional<std::string> periodId = co_await m_companies.periodForRead(this);
    if (!self)
        co_return;
    auto request = m_api.group<InvoiceUblApi>().getList(
        apiDate(start), apiDate(end), std::string("issueDate desc"), skip,
        PaginationHelper<api::InvoiceUblDto>::pageSize, periodId, filter.criteriaStr,
        filter.scenario, filter.type);
    const auto answer = co_await showOnFailure(self, m_messages, withLoading(std::move(request)));
    // An answer overtaken by a newer query is dropped, so a slow old reply cannot overwrite the
    // newer rows.
    if (!self || !m_pager.isLatest(pageQuery))
        co_return;
    QList<api::InvoiceUblDto> items;
    if (answer.data && answer.data->items())
        for (const auto &record : *answer.data->items())
            items.append(record);
    const int count = answer.data ? int(answer.data->totalCount().value_or(0)) : 0;
    // The pager merges the page with the rows held at this moment, not with those from before the
    // wait.
    setInvoices(m_pager.mergePage(loadMore, items, m_invoices), count, loadMore);
}

// The period is taken by value, since m_defaults can be replaced by a reload while this waits.
QCoro::Task<> InvoiceArchiveViewModel::openDefaultFilter(api::InvoiceUblDefaultFilter period)
{
    // Notes the page the action began on; if the user has moved elsewhere by the time the list is
    // read, nothing is pushed over their new page.
    const ActionPage page(m_navigator);
    // The chip must be "other" before the load: with a preset, readInvoiceList would clear the
    // dates set here. The filter's remaining fields are left as they were.
    m_dateFilter = DateRangeFilterType::other;
    m_filter.startDate = period.startDate()
        ? std::optional(qtDate(*period.startDate()).toLocalTime())
        : std::nullopt;
    m_filter.endDate
        = period.endDate() ? std::optional(qtDate(*period.endDate()).toLocalTime()) : std::nullopt;
    emit filterChanged();
    QPointer<InvoiceArchiveViewModel> self(this);
    co_await loadInvoiceList();
    if (self && page.isOnTop())
        m_navigator.pushNamed(QStringLiteral("/invoice-archive"));
}

// Looks choices up by type, so it does not depend on their order. A type without a choice counts
// as not selected.
void InvoiceArchiveViewModel::applyExportChoices()
{
    const auto selected = [this](InvoiceArchiveExportModelType type) {
        for (const auto &choice : m_choices)
            if (choice.type == type)
                return choice.selected;
        return false;
    };
    m_exportParams.setIncludeExcel(selected(InvoiceArchiveExportModelType::excel))
        .setIncludePdf(selected(InvoiceArchiveExportModelType::pdf))
        .setIncludeUbl(selected(InvoiceArchiveExportModelType::ubl));
}

QCoro::Task<> InvoiceArchiveViewModel::exportArchiveBody()
{
    QPointer<InvoiceArchiveViewModel> owner(this);
    const auto periodId = co_await m_companies.periodForRead(this);
    if (!owner)
        co_return;
    // Read after the wait for the period, and kept for the saved file as well, so the file is
    // recorded under the range that was requested.
    const auto [start, end] = requestRange();
    // The builder keeps its values between exports, so fields without a value are set too; a
    // search text from an earlier export would otherwise remain.
    m_exportParams.filter()
        .setCompanyPeriodId(periodId)
        .setDirection(std::nullopt)
        .setIssueDateStart(apiDate(start))
        .setIssueDateEnd(apiDate(end))
        .setCriteriaStr(m_filter.criteriaStr);
    m_exportParams.setCompanyPeriodId(periodId);
    applyExportChoices();
    const bool documents = m_exportParams.includePdf().value_or(false)
        || m_exportParams.includeUbl().value_or(false);
    // 200 invoices with PDF pass and 201 are refused, while 201 with Excel alone pass. The choices
    // must be applied first, as the test reads them from the builder.
    if (m_invoiceCount > exportLimit && documents) {
        m_messages.showInfo(withParameter("max_allowed_invoices_to_archive", "COUNT",
                                          QString::number(exportLimit)));
        co_return;
    }
    // Copied before the download, because the list may be reloaded meanwhile.
    const qint64 count = m_invoiceCount;
    QPointer<InvoiceArchiveViewModel> self(this);
    auto bytes = co_await downloadArchiveZip(m_exportParams.build());
    if (!self || !bytes)
        co_return;
    co_await saveZip(std::move(*bytes), toApiUtcDate(start), toApiUtcDate(end), count);
}

QCoro::Task<std::optional<QByteArray>>
InvoiceArchiveViewModel::downloadArchiveZip(api::InvoiceUblExportParamDto params)
{
    // A seam that is not set gives an empty token; calling an empty std::function would throw.
    ArchiveDownloadRequest request {std::move(params), backendBaseUrl(),
                                    m_seams.accessToken ? m_seams.accessToken() : QString(),
                                    m_exportTimeout};
    setZipLoading(true);
    QPointer<InvoiceArchiveViewModel> self(this);
    // Owned by the coroutine, so the download and its progress connection last until this method
    // is done.
    auto download = std::make_unique<ArchiveZipDownload>(std::move(request));
    // Shared between the progress handler and the code after the wait: it holds how much of
    // m_zipReceived came from this download.
    auto counted = std::make_shared<qint64>(0);
    connect(download.get(), &ArchiveZipDownload::progress, this,
            [this, counted](qint64 received, qint64) {
                // Progress reports a running total, so only the growth is added: reports of 1000
                // and 2500 add 1000 and 1500. This lets several downloads share one sum.
                addZipReceived(received - *counted);
                *counted = received;
            });
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await download->result();
    } catch (const TransportError &) {
        // Turned into "no bytes", so that a failed transfer also passes the clean-up below and
        // shows the same error as an unusable answer.
        bytes.reset();
    }
    if (!self)
        co_return std::nullopt;
    // Takes back this download's share only: with 4000 bytes in all and 2500 of them from here,
    // the other download's 1500 remain.
    addZipReceived(-*counted);
    setZipLoading(false);
    // An answer that is not a zip (none, or a page of a proxy) is no zip: nothing is saved, and
    // it is not said to be. A zip starts with a local file header, or an empty one with its end.
    if (!bytes || !(bytes->startsWith("PK\x03\x04") || bytes->startsWith("PK\x05\x06"))) {
        m_messages.showError(KitLocale::translate(QStringLiteral("archived_zip_file_error")),
                             messageDuration);
        co_return std::nullopt;
    }
    co_return bytes;
}

// The amount may be negative, when a finished download takes its share back. The sum does not go
// below zero, and a zero change signals nothing.
void InvoiceArchiveViewModel::addZipReceived(qint64 bytes)
{
    if (bytes == 0)
        return;
    m_zipReceived = std::max<qint64>(0, m_zipReceived + bytes);
    emit zipProgressChanged();
}

QString InvoiceArchiveViewModel::zipProgressText() const
{
    if (!isArchivedZipLoading() || m_zipReceived <= 0)
        return {};
    // One decimal, in steps of 1024: 1536 bytes read as 1.5 kB, with the locale's decimal sign.
    return KitLocale::locale().formattedDataSize(m_zipReceived, 1,
                                                 QLocale::DataSizeTraditionalFormat);
}

QCoro::Task<> InvoiceArchiveViewModel::saveZip(QByteArray bytes, QDateTime start, QDateTime end,
                                               qint64 count)
{
    // Without the seam the user id is empty, as with the access token.
    const QString userId = m_seams.userId ? m_seams.userId() : QString();
    const QString companyId = textOr(m_companies.currentCompanyId());
    try {
        // Runs to its end without suspending, so the success message below is reached only once
        // the call has returned without an error.
        saveInvoiceArchiveZip(*m_folders, userId, companyId, bytes, start, end, count, m_now());
    } catch (const DocumentFileError &) {
        // The file system's own words name the user's folders: the user gets ours.
        m_messages.showError(KitLocale::translate(QStringLiteral("archived_zip_file_error")),
                             messageDuration);
        co_return;
    }
    // The message names the Downloads folder itself, in the platform's separators, not the zip's
    // full path.
    const QString root = QDir::toNativeSeparators(m_folders->downloads().value_or(QString()));
    QPointer<InvoiceArchiveViewModel> self(this);
    m_messages.showSuccess(withParameter("archived_zip_file_created", "PATH", root),
                           messageDuration, [self] {
                               // The message can outlive this object, so the tap does nothing once
                               // it is gone. The message is closed before the archives open.
                               if (!self)
                                   return;
                               if (self->m_seams.closeMessage)
                                   self->m_seams.closeMessage();
                               self->openSavedArchives();
                           });
}

QCoro::Task<> InvoiceArchiveViewModel::downloadArchiveDocument(api::InvoiceUblDto record,
                                                               api::DocumentFileOutputTypes type,
                                                               bool open)
{
    // Sheet and page are noted before any wait, so that later steps refer to those the action
    // started from.
    const ActionModal sheet(m_modals);
    const ActionPage page(m_navigator);
    QPointer<InvoiceArchiveViewModel> self(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!self)
        co_return;
    const std::string periodId = period.value_or(std::string());
    auto request = m_api.group<InvoiceUblApi>().getDocument(periodId, type, record.ettn());
    const auto answer = co_await showOnFailure(self, m_messages, withLoading(std::move(request)));
    // A missing or empty document ends here, before any file is written.
    if (!self || !answer.data || answer.data->isEmpty())
        co_return;
    const QString fileName = documentFileName(
        {sanitizeFileName(textOr(record.receiverName())), textOr(record.docNo())}, int(type));
    QString path;
    try {
        path = downloadsFilePath(*m_folders, fileName);
        // Written before the choice between viewer and sharing, so the file stays in Downloads
        // even if the user has left the page and no viewer opens.
        writeFileReplacing(path, *answer.data);
    } catch (const DocumentFileError &) {
        m_messages.showError(KitLocale::translate(QStringLiteral("error_message")));
        co_return;
    }
    // A PDF asked for with open set to false falls through to sharing, like an XML document.
    if (type == api::DocumentFileOutputTypes::Pdf && open) {
        // Opened over the page it was asked from only.
        if (!page.isOnTop())
            co_return;
        ViewerArguments arguments;
        arguments.file = path;
        arguments.fileName = fileName;
        arguments.archiveInvoice = record;
        arguments.savedPath = path;
        m_navigator.pushNamed(QStringLiteral("/viewer"), QVariant::fromValue(arguments));
        co_return;
    }
    // The sheet is closed first, so the share sheet does not come up over it.
    sheet.close();
    shareFiles(*answer.data, fileName, path);
}

void InvoiceArchiveViewModel::openDefaultPage()
{
    runAction(m_messages, loadThenOpenDefaults());
}

QCoro::Task<> InvoiceArchiveViewModel::loadThenOpenDefaults()
{
    const ActionPage page(m_navigator);
    QPointer<InvoiceArchiveViewModel> self(this);
    co_await loadDefaultFilters();
    // The page opens after the periods are read, so it does not first show the old ones.
    if (self && page.isOnTop())
        m_navigator.pushNamed(QStringLiteral("/invoice-archive-default"));
}

void InvoiceArchiveViewModel::reloadDefaults()
{
    runAction(m_messages, loadDefaultFilters());
}

// The index is a row of defaultRows, which keeps the order of m_defaults. One out of range, for
// instance after a reload shortened the list, is ignored.
void InvoiceArchiveViewModel::openPeriod(int index)
{
    if (index < 0 || index >= m_defaults.size())
        return;
    runAction(m_messages, openDefaultFilter(m_defaults.at(index)));
}

void InvoiceArchiveViewModel::reload()
{
    runAction(m_messages, loadInvoiceList());
}

// With 45 invoices in all and 20 held there is more to read; with 45 held the call does nothing.
// The task is made inside the lambda, so m_nextPages decides whether a read starts.
void InvoiceArchiveViewModel::loadMore()
{
    if (hasMore())
        m_nextPages.loadMore(m_pager, m_messages, [this] { return loadInvoiceList(true); });
}

void InvoiceArchiveViewModel::chooseRange(int type)
{
    setArchiveDateFilter(DateRangeFilterType(type));
    runAction(m_messages, loadInvoiceList());
}

// Removing the chip does not leave the range open: it falls back to today and reads the list
// again.
void InvoiceArchiveViewModel::removeRange()
{
    chooseRange(int(DateRangeFilterType::today));
}

void InvoiceArchiveViewModel::openFilter()
{
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::InvoiceArchiveFilterSheet));
}

// For a custom range a missing date stays empty in the field, which is why requestRange, with its
// fallback, is not used here.
QString InvoiceArchiveViewModel::filterStartText() const
{
    if (m_dateFilter == DateRangeFilterType::other)
        return m_filter.startDate ? dateOnlyText(*m_filter.startDate) : QString();
    return dateOnlyText(dateRangeStartDate(m_dateFilter, m_now()));
}

QString InvoiceArchiveViewModel::filterEndText() const
{
    if (m_dateFilter == DateRangeFilterType::other)
        return m_filter.endDate ? dateOnlyText(*m_filter.endDate) : QString();
    return dateOnlyText(dateRangeEndDate(m_dateFilter, m_now()));
}

// The list order is the display order. Each value is the enum's number, which setScenario casts
// back.
QVariantList InvoiceArchiveViewModel::scenarioOptions() const
{
    using S = api::InvoiceScenarios;
    QVariantList options;
    for (S scenario : {S::Temel, S::Ticari, S::YolcuBeraber, S::Ihracat, S::Kamu, S::Hks, S::Energy,
                       S::EArsiv, S::Paper})
        options.append(QVariantMap {{"value", int(scenario)},
                                    {"name", KitLocale::translate(scenarioCode(scenario))}});
    return options;
}

QVariantList InvoiceArchiveViewModel::typeOptions() const
{
    return invoiceTypeOptions();
}

// A null or invalid value clears the filter, while 0 is taken as a scenario number. The list is
// not read until applyFilter or another load.
void InvoiceArchiveViewModel::setScenario(const QVariant &value)
{
    m_filter.scenario = value.isValid() && !value.isNull()
        ? std::optional(api::InvoiceScenarios(value.toInt()))
        : std::nullopt;
    emit filterChanged();
}

void InvoiceArchiveViewModel::setType(const QVariant &value)
{
    m_filter.type = value.isValid() && !value.isNull()
        ? std::optional(api::InvoiceTypes(value.toInt()))
        : std::nullopt;
    emit filterChanged();
}

// "2024-03-05" becomes local midnight of 5 March; "05.03.2024" does not read and gives no date.
// Chip and dates are set before the load, which captures them as it starts.
void InvoiceArchiveViewModel::applyFilter(const QString &startText, const QString &endText)
{
    const auto dateOf = [](const QString &text) -> std::optional<QDateTime> {
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? std::optional(date.startOfDay()) : std::nullopt;
    };
    m_dateFilter = DateRangeFilterType::other;
    m_filter.startDate = dateOf(startText);
    m_filter.endDate = dateOf(endText);
    emit filterChanged();
    runAction(m_messages, loadInvoiceList());
    closeTopModal(m_modals);
}

// Selects everything again, so choices unticked on an earlier visit do not carry over.
void InvoiceArchiveViewModel::openExportSheet()
{
    closeTopModal(m_modals);
    for (auto &choice : m_choices)
        choice.selected = true;
    emit exportChoicesChanged();
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::InvoiceArchiveExportSheet));
}

void InvoiceArchiveViewModel::toggleChoice(int index)
{
    if (index < 0 || index >= int(m_choices.size()))
        return;
    m_choices[std::size_t(index)].selected = !m_choices[std::size_t(index)].selected;
    emit exportChoicesChanged();
}

// With nothing selected the sheet stays open, so the user can still pick a kind.
void InvoiceArchiveViewModel::applyExport()
{
    const bool any = std::any_of(m_choices.begin(), m_choices.end(),
                                 [](const auto &choice) { return choice.selected; });
    if (!any) {
        m_messages.showError(KitLocale::translate(QStringLiteral("no_export_choice_selected")));
        return;
    }
    closeTopModal(m_modals);
    runAction(m_messages, exportArchiveBody());
}

void InvoiceArchiveViewModel::openDocument(int row, const QString &kind)
{
    if (row < 0 || row >= m_invoices.size())
        return;
    // Copied, since the list may be replaced while the document is fetched.
    const api::InvoiceUblDto record = m_invoices.at(row);
    if (kind == u"preview") {
        // Closed up front, as the viewer path does not close a sheet itself; the sharing path does
        // so after writing. An unknown kind does nothing.
        closeTopModal(m_modals);
        runAction(m_messages, downloadArchiveDocument(record, api::DocumentFileOutputTypes::Pdf));
    } else if (kind == u"ubl") {
        runAction(m_messages, downloadArchiveDocument(record, api::DocumentFileOutputTypes::Xml));
    } else if (kind == u"pdf") {
        runAction(m_messages,
                  downloadArchiveDocument(record, api::DocumentFileOutputTypes::Pdf, false));
    }
}

void InvoiceArchiveViewModel::openSavedArchives()
{
    if (m_seams.openArchiveFiles)
        m_seams.openArchiveFiles();
}

} // namespace brantel
