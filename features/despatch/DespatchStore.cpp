/*
 * Reads a company's despatch lists, notes and single despatches from the backend and keeps them,
 * telling its listeners by signals. A first page goes through readForChoice, which puts the chip,
 * filter and paging back if the read fails; a next page skips that step. Before its first page the
 * outgoing list has provider statuses checked and the incoming list has despatches imported, and
 * only then is the list itself asked for. Since other loads can begin during each wait, a read
 * remembers its query number and drops an answer that is no longer the latest. Leaving a company
 * clears the data but keeps the filters.
 */
#include "features/despatch/DespatchStore.h"

#include "api/records/despatch/OutgoingDespatchStatusCheckDto.h"
#include "api/records/framework/ExportDespatchListFileDto.h"
#include "api/rest/DespatchNoteApi.h"
#include "api/rest/DespatchQueryApi.h"
#include "api/rest/IncomingDespatchApi.h"
#include "api/rest/OutgoingDespatchApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchListService.h"
#include "features/despatch/DespatchRows.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/ExcelExporter.h"
#include "ui_kit/documents/KnownFolders.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/format/DateHelpers.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace brantel {

namespace {

// Taken from the paging helper, so that the size asked for and the helper's own paging cannot
// drift apart.
constexpr int pageSize = PaginationHelper<api::DespatchDto>::pageSize;

// The list query takes scenario, type and status as lists, while the filter holds at most one of
// each. An unset value becomes no list at all, not an empty one.
template<typename T> std::optional<api::List<T>> oneOf(const std::optional<T> &value)
{
    if (!value)
        return std::nullopt;
    return api::List<T>(std::vector {*value});
}

} // namespace

api::DateTime despatchWireDate(const QDateTime &apiUtc)
{
    // Milliseconds become microseconds, so 1,500 becomes 1,500,000; the clock time itself is not
    // shifted here.
    return api::DateTime::fromMicrosecondsSinceEpoch(apiUtc.toMSecsSinceEpoch() * 1000, true);
}

DespatchListRange despatchListRange(const DespatchFilterModel &filter, DateRangeFilterType type,
                                    const QDateTime &now)
{
    // Each side is decided alone: with only a start day set, the range runs from the start of that
    // day to the end of the chip's span. Both ends use the same `now`, so they cannot fall on
    // either side of midnight.
    return {toApiUtcDate(filter.startDate ? startOfDay(*filter.startDate)
                                          : dateRangeStartDate(type, now)),
            toApiUtcDate(filter.endDate ? endOfDay(*filter.endDate) : dateRangeEndDate(type, now))};
}

DespatchStore::DespatchStore(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             Navigator &navigator, const CompanyStore &companies,
                             DespatchListService &listService, InvoiceStore &invoices,
                             QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_listService(listService)
    , m_invoices(invoices)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
    // The store clears itself when a company is left, so pages need not call forgetCompanyData for
    // that.
    connect(&companies, &CompanyStore::companyLeft, this, &DespatchStore::forgetCompanyData);
}

// Defined here because the header only forward declares KnownFolders, and the unique_ptr needs the
// full type to delete it.
DespatchStore::~DespatchStore() = default;

void DespatchStore::forgetCompanyData()
{
    // A page still on its way belongs to the older query and is dropped.
    m_outgoingPaging.reset();
    m_incomingPaging.reset();
    setOutgoingDespatchDraftId(std::nullopt);
    setIncomingDespatchDraftId(std::nullopt);
    setSelectedDespatch(std::nullopt);
    m_outgoing.clear();
    m_outgoingCount = 0;
    emit outgoingDespatchesChanged();
    m_incoming.clear();
    m_incomingCount = 0;
    emit incomingDespatchesChanged();
    // The chip and filter outlive the company, so the values held now are handed over as the
    // choice that goes with the emptied lists.
    m_outgoingShown.forget({m_outgoingDateFilter, m_outgoingFilter});
    m_incomingShown.forget({m_incomingDateFilter, m_incomingFilter});
    setDespatchNotes({});
    setDefaultDespatchNotes({});
    setDespatchBriefs(std::nullopt);
}

void DespatchStore::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

// Setting the id already held gives no signal. Both draft ids share one signal, so a listener has
// to look at both.
void DespatchStore::setOutgoingDespatchDraftId(std::optional<std::string> id)
{
    if (id == m_outgoingDraftId)
        return;
    m_outgoingDraftId = std::move(id);
    emit draftIdsChanged();
}

void DespatchStore::setIncomingDespatchDraftId(std::optional<std::string> id)
{
    if (id == m_incomingDraftId)
        return;
    m_incomingDraftId = std::move(id);
    emit draftIdsChanged();
}

void DespatchStore::setSelectedDespatch(std::optional<api::DespatchDto> despatch)
{
    if (despatch == m_selected)
        return;
    m_selected = std::move(despatch);
    emit selectedDespatchChanged();
}

void DespatchStore::setOutgoingDespatchDateFilter(DateRangeFilterType type)
{
    if (type == m_outgoingDateFilter)
        return;
    m_outgoingDateFilter = type;
    emit outgoingDespatchDateFilterChanged();
}

void DespatchStore::setIncomingDespatchDateFilter(DateRangeFilterType type)
{
    if (type == m_incomingDateFilter)
        return;
    m_incomingDateFilter = type;
    emit incomingDespatchDateFilterChanged();
}

void DespatchStore::setDespatchNotes(QList<api::DespatchNoteDto> notes)
{
    // Unlike the draft ids and the brief, notes are not compared first: an equal list is signalled
    // too.
    m_notes = std::move(notes);
    emit despatchNotesChanged();
}

void DespatchStore::setDefaultDespatchNotes(QList<api::DespatchNoteDto> notes)
{
    m_defaultNotes = std::move(notes);
    emit defaultDespatchNotesChanged();
}

void DespatchStore::setDespatchBriefs(std::optional<api::DespatchBriefDto> brief)
{
    if (brief == m_brief)
        return;
    m_brief = std::move(brief);
    emit despatchBriefsChanged();
}

QCoro::Task<> DespatchStore::checkOutgoingStatuses(QDateTime end, QDateTime start)
{
    // Reading the period is inside the try as well, so its transport failure also leaves the list
    // free to load. An exception of a type not caught below still ends the read that awaits this
    // check.
    try {
        const std::optional<std::string> period = co_await m_companies.periodForRead(this);
        api::OutgoingDespatchStatusCheckDtoBuilder body;
        body.setInvoiceSvcProviderRegistrationId(providerRegistrationId(m_companies))
            .setCompanyPeriodId(period)
            .setStartDate(despatchWireDate(start))
            .setEndDate(despatchWireDate(end));
        co_await withLoading(m_api.group<OutgoingDespatchApi>().checkStatuses(body.build()));
    } catch (const TransportError &) {
        // The list shows what the backend knows; a status that lags is no reason to stop.
    } catch (const RetryFailedError &) {
    }
}

// The read passed in has already started, since tasks run as soon as they are made. Its steps up
// to the first wait are therefore done before the choice is noted here.
QCoro::Task<> DespatchStore::readForChoice(bool outgoing, QCoro::Task<> read)
{
    const DateRangeFilterType range = outgoing ? m_outgoingDateFilter : m_incomingDateFilter;
    ListChoice chosen {range, {}};
    // A preset range is noted with an empty filter. The incoming read empties its filter only
    // after the import, so at this point the member may still hold older values.
    if (range == DateRangeFilterType::other)
        chosen.filter = outgoing ? m_outgoingFilter : m_incomingFilter;
    return (outgoing ? m_outgoingShown : m_incomingShown)
        .run(this, std::move(chosen), std::move(read), [this, outgoing](const ListChoice &shown) {
            if (outgoing) {
                // The chip is set last because its setter signals; a listener then finds the
                // paging and filter already put back.
                m_outgoingPaging.backToShownLoad();
                m_outgoingFilter = shown.filter;
                setOutgoingDespatchDateFilter(shown.range);
            } else {
                m_incomingPaging.backToShownLoad();
                m_incomingFilter = shown.filter;
                setIncomingDespatchDateFilter(shown.range);
            }
        });
}

QCoro::Task<> DespatchStore::getOutgoingDespatches(bool loadMore)
{
    // A next page leaves the chip and filter as they are, so there is no choice to put back if it
    // fails.
    if (loadMore)
        return readOutgoingDespatches(true);
    return readForChoice(true, readOutgoingDespatches(false));
}

QCoro::Task<> DespatchStore::readOutgoingDespatches(bool loadMore)
{
    // Has to be a named local, so that the hold lasts until the coroutine ends; a temporary would
    // be released at once.
    const FirstPageHold firstPage = m_outgoingPaging.startPage(loadMore);
    const int skip = m_outgoingPaging.skip();
    // Noted before the first wait and compared after each one, so that a slow older answer cannot
    // overwrite the rows of a newer load.
    const int pageQuery = m_outgoingPaging.query();
    // A preset chip drops the whole filter on a first page, search text, scenario, type and status
    // included. Only `other` keeps what the filter sheet set.
    if (!loadMore && m_outgoingDateFilter != DateRangeFilterType::other)
        m_outgoingFilter = {};
    // Copied before the first wait: the status check and the list request then cover the same
    // range, even if the filter is edited meanwhile.
    const auto [filter, dateFilter]
        = m_outgoingPaging.criteria(loadMore, std::pair(m_outgoingFilter, m_outgoingDateFilter));
    const DespatchListRange range = despatchListRange(filter, dateFilter);
    QPointer<DespatchStore> self(this);
    // Comes before the list request so that the rows can carry the statuses just checked. The end
    // is passed first, then the start.
    co_await checkOutgoingStatuses(range.end, range.start);
    // The store may be gone after a wait, so `self` is tested before any member is touched.
    if (!self || !m_outgoingPaging.isLatest(pageQuery))
        co_return;
    const auto answer = co_await showOnFailure(
        m_messages,
        withLoading(m_api.group<DespatchQueryApi>().getDespatches(
            std::nullopt, m_companies.currentCompanyId(), std::nullopt, std::nullopt,
            filter.searchText, api::DespatchDirection::Outgoing, oneOf(filter.scenario),
            oneOf(filter.type), despatchWireDate(range.start), despatchWireDate(range.end),
            oneOf(filter.status), std::nullopt, std::string("issueDate desc"), skip, pageSize)));
    if (!self || !m_outgoingPaging.isLatest(pageQuery))
        co_return;
    const auto &page = answer.data;
    // The count covers the whole query, not the rows loaded. It is set before the signal because
    // count and rows share one; an answer without a page counts as 0.
    m_outgoingCount = page ? int(page->totalCount().value_or(0)) : 0;
    m_outgoing = m_outgoingPaging.mergePage(
        loadMore, despatchRowsOf(page ? page->items() : std::nullopt), m_outgoing);
    emit outgoingDespatchesChanged();
}

QCoro::Task<> DespatchStore::checkAndGetDespatchesFromSvcProvider(bool quiet)
{
    // The chosen days as they are: the service relabels them itself.
    const QDateTime start
        = m_incomingFilter.startDate.value_or(dateRangeStartDate(m_incomingDateFilter));
    // A day missing from the filter is taken from the chip's span, each side on its own.
    const QDateTime end = m_incomingFilter.endDate.value_or(dateRangeEndDate(m_incomingDateFilter));
    co_await withLoading(m_listService.importDespatches(end, start, quiet));
}

QCoro::Task<> DespatchStore::getIncomingDespatches(bool loadMore, bool quiet)
{
    if (loadMore)
        return readIncomingDespatches(true, quiet);
    // `quiet` matters only for a first page, as it is passed to the import and a next page does
    // not import.
    return readForChoice(false, readIncomingDespatches(false, quiet));
}

QCoro::Task<> DespatchStore::readIncomingDespatches(bool loadMore, bool quiet)
{
    const FirstPageHold firstPage = m_incomingPaging.startPage(loadMore);
    const int skip = m_incomingPaging.skip();
    const int pageQuery = m_incomingPaging.query();
    QPointer<DespatchStore> self(this);
    if (!loadMore) {
        // A failure here is thrown on before the list request, so the rows shown stay as they
        // were.
        co_await checkAndGetDespatchesFromSvcProvider(quiet);
        if (!self || !m_incomingPaging.isLatest(pageQuery))
            co_return;
        // Emptied only after the import, which still reads the days in the filter; the list
        // request below then uses the chip's span alone.
        if (m_incomingDateFilter != DateRangeFilterType::other)
            m_incomingFilter = {};
    }
    const auto [filter, dateFilter]
        = m_incomingPaging.criteria(loadMore, std::pair(m_incomingFilter, m_incomingDateFilter));
    const DespatchListRange range = despatchListRange(filter, dateFilter);
    const auto answer = co_await showOnFailure(
        m_messages,
        withLoading(m_api.group<DespatchQueryApi>().getDespatches(
            std::nullopt, m_companies.currentCompanyId(), std::nullopt, std::nullopt,
            filter.searchText, api::DespatchDirection::Incoming, oneOf(filter.scenario),
            oneOf(filter.type), despatchWireDate(range.start), despatchWireDate(range.end),
            oneOf(filter.status), std::nullopt, std::string("issueDate desc"), skip, pageSize)));
    if (!self || !m_incomingPaging.isLatest(pageQuery))
        co_return;
    const auto &page = answer.data;
    m_incomingCount = page ? int(page->totalCount().value_or(0)) : 0;
    m_incoming = m_incomingPaging.mergePage(
        loadMore, despatchRowsOf(page ? page->items() : std::nullopt), m_incoming);
    emit incomingDespatchesChanged();
}

QCoro::Task<> DespatchStore::exportList(bool outgoing)
{
    // Only the company and this range go into the request; the search, scenario, type and status
    // of the filter are not sent.
    const DespatchListRange range = outgoing
        ? despatchListRange(m_outgoingFilter, m_outgoingDateFilter)
        : despatchListRange(m_incomingFilter, m_incomingDateFilter);
    api::ExportDespatchListFileDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId())
        .setIssueDateOnStart(despatchWireDate(range.start))
        .setIssueDateOnEnd(despatchWireDate(range.end))
        .setOutputType(api::DocumentFileOutputTypes::Excel);
    QPointer<DespatchStore> self(this);
    auto request = outgoing
        ? m_api.group<OutgoingDespatchApi>().exportDespatchListFile(body.build())
        : m_api.group<IncomingDespatchApi>().exportDespatchListFile(body.build());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    // Writing the file uses the store's folders, so nothing is saved once the store is gone.
    if (!self)
        co_return;
    // Named by what it holds, not as the income or expense list's export of the same range.
    saveExcelExport(*m_folders, m_messages, answer.data,
                    KitLocale::translate(outgoing ? QStringLiteral("outgoing_despatches")
                                                  : QStringLiteral("incoming_despatches")),
                    range.start, range.end);
}

QCoro::Task<> DespatchStore::getOutgoingDespatchesExcelDocument()
{
    return exportList(true);
}

QCoro::Task<> DespatchStore::getIncomingDespatchesExcelDocument()
{
    return exportList(false);
}

QCoro::Task<> DespatchStore::getDespatchById(std::optional<std::string> id)
{
    // With neither an id nor an outgoing draft nothing is sent, and the selected despatch stays as
    // it is.
    if (!id)
        id = m_outgoingDraftId;
    if (!id)
        co_return;
    QPointer<DespatchStore> self(this);
    const auto answer
        = co_await withLoading(m_api.group<DespatchQueryApi>().despatchById(std::move(*id)));
    // An answer without a despatch clears the selection, while a failed request throws before this
    // line and leaves it alone.
    if (self)
        setSelectedDespatch(answer.data ? answer.data->data() : std::nullopt);
}

QCoro::Task<> DespatchStore::getDespatchNotes(std::optional<QString> searchKey)
{
    QPointer<DespatchStore> self(this);
    const auto answer
        = co_await withLoading(m_api.group<DespatchNoteApi>().list(m_companies.currentCompanyId()));
    if (!self)
        co_return;
    QList<api::DespatchNoteDto> notes;
    if (answer.data && answer.data->data())
        for (const auto &each : *answer.data->data())
            notes.append(each);
    // Collected before the search narrows the notes, so a default note that does not match the key
    // is still among the defaults.
    QList<api::DespatchNoteDto> defaults;
    for (const auto &note : notes)
        if (note.isDefault().value_or(false))
            defaults.append(note);
    if (searchKey && !searchKey->isEmpty()) {
        const std::string key = searchKey->toStdString();
        // A note without text never matches. Case counts: the key "cargo" drops a note that only
        // says "Cargo".
        notes.removeIf([&key](const api::DespatchNoteDto &note) {
            return !note.note() || note.note()->find(key) == std::string::npos;
        });
    }
    setDespatchNotes(std::move(notes));
    setDefaultDespatchNotes(std::move(defaults));
}

} // namespace brantel
