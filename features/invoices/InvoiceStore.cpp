/*
 * Holds the invoice state that screens share, such as drafts, recent invoices, the selection,
 * notes and an act's scenarios, and runs the reads, downloads and shares around it. A typical read
 * remembers the company, period or ask number, awaits the backend, and stores the answer through a
 * setter only if the store still exists and the remembered value is still current. Writes done
 * elsewhere come in through showInvoiceWritten, which corrects the held lists at once and passes
 * the change on. The share calls work on the invoice that showInvoiceShareSheet kept, so that
 * method has to run first.
 */
#include "features/invoices/InvoiceStore.h"

#include "api/records/company/CompanyInvoiceParamDto.h"
#include "api/records/framework/IdNameModelOfInt32.h"
#include "api/records/invoice/GetDocumentParamDto.h"
#include "api/records/invoice/InvoiceDocumentLinkDto.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "api/rest/InvoiceActQueryApi.h"
#include "api/rest/InvoiceNoteApi.h"
#include "api/rest/InvoiceQueryApi.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/Icons.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

constexpr int lastTransactionCount = 10;
constexpr int draftLimit = 100;

QString idText(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QStringLiteral("null");
}

// Gives "[a, b]" for two entries and "[]" for an empty list. Each entry needs a toString() that
// returns a std::string.
template<typename T> QString listText(const std::vector<T> &list)
{
    QStringList parts;
    for (const auto &entry : list)
        parts << QString::fromStdString(entry.toString());
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

template<typename E> QString enumListText(const std::vector<E> &list)
{
    QStringList parts;
    for (const auto entry : list)
        parts << enumName(entry);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

template<typename E> QString enumText(const std::optional<E> &value)
{
    return value ? enumName(*value) : QStringLiteral("null");
}

// Copies the matching invoices in their original order; the source list stays as it was.
std::vector<api::InvoiceDto> ofDirection(const std::vector<api::InvoiceDto> &list,
                                         api::InvoiceDirection direction)
{
    std::vector<api::InvoiceDto> kept;
    for (const auto &invoice : list)
        if (invoice.direction() == direction)
            kept.push_back(invoice);
    return kept;
}

// The callers that choose between the two invoice APIs send whatever is not Outgoing to the
// incoming one.
bool isOutgoing(const api::InvoiceDto &invoice)
{
    return invoice.direction() == api::InvoiceDirection::Outgoing;
}

} // namespace

QString invoiceDocumentFileName(const api::InvoiceDto &invoice, api::DocumentFileOutputTypes type)
{
    // A missing name becomes an empty part, while a missing number becomes the word "null", so the
    // file name still has a text in the number's place.
    const QString actName = invoice.actName() ? QString::fromStdString(*invoice.actName()) : "";
    // The number comes from the sender: it is cleaned like the name.
    const QString docNo
        = invoice.docNo() ? QString::fromStdString(*invoice.docNo()) : QStringLiteral("null");
    return documentFileName({actName, docNo}, int(type));
}

QString draftPreviewFileName(const api::InvoiceDto &invoice, const QByteArray &bytes)
{
    const QString actName = invoice.actName() ? QString::fromStdString(*invoice.actName()) : "";
    // The month is written in Turkish whatever the app's language is: 5 March 2024 gives "05 Mart
    // 2024". The wall-clock reading is used, so the day is the one stored on the invoice.
    const QString date = invoice.issueDate()
        ? QLocale(QLocale::Turkish).toString(wallClockOf(*invoice.issueDate()), "dd MMMM yyyy")
        : QStringLiteral("null");
    // The backend answers a PDF although the name of old said HTML: name it by what it is.
    const auto type = bytes.startsWith("%PDF") ? api::DocumentFileOutputTypes::Pdf
                                               : api::DocumentFileOutputTypes::Html;
    return documentFileName({actName, date}, int(type));
}

InvoiceStore::InvoiceStore(ApiClient &api, MessageStore &messages, ModalStack &modals,
                           Navigator &navigator, CompanyStore &companies,
                           const AppSettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_settings(settings)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
    // The store outlives a single company, so what it holds has to go when that company is left;
    // otherwise the next company's screens would show it.
    connect(&companies, &CompanyStore::companyLeft, this, &InvoiceStore::forgetCompanyData);
}

InvoiceStore::~InvoiceStore() = default;

// Goes through the setters so that bound views are told. Two of the calls also stop answers still
// on their way: setSelectedInvoice makes a running loadSelectedInvoice outdated, and
// forgetActScenarios does the same for a running scenario read. The two share fields are reset
// directly, as they have no setter.
void InvoiceStore::forgetCompanyData()
{
    setOutgoingInvoiceDraftId(std::nullopt);
    setIncomingInvoiceDraftId(std::nullopt);
    setDraftInvoicesList({});
    setInvoiceStatusesAndCounts({});
    setLastTransactions({});
    setSelectedInvoice(std::nullopt);
    setInvoiceNotes({});
    setDefaultInvoiceNotes({});
    forgetActScenarios();
    setInvoiceBriefs(std::nullopt);
    m_shareInvoice.reset();
    m_shareWrittenPdf.reset();
}

// Replaces the folders that savedDocumentPath asks. The pointer must not be null, because that
// method dereferences it without a check.
void InvoiceStore::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

// An unchanged id sends no signal. Both draft ids share draftIdsChanged, so a listener cannot tell
// from the signal which of the two moved.
void InvoiceStore::setOutgoingInvoiceDraftId(std::optional<std::string> id)
{
    if (id == m_outgoingDraftId)
        return;
    m_outgoingDraftId = std::move(id);
    emit draftIdsChanged();
}

void InvoiceStore::setIncomingInvoiceDraftId(std::optional<std::string> id)
{
    if (id == m_incomingDraftId)
        return;
    m_incomingDraftId = std::move(id);
    emit draftIdsChanged();
}

// Lists compare as objects: a new list always notifies.
void InvoiceStore::setDraftInvoicesList(std::vector<api::InvoiceDto> list)
{
    m_drafts = std::move(list);
    emit draftInvoicesListChanged();
}

void InvoiceStore::setInvoiceStatusesAndCounts(std::vector<api::InvoiceStatusesAndCountsDto> list)
{
    m_counts = std::move(list);
    emit invoiceStatusesAndCountsChanged();
}

void InvoiceStore::setLastTransactions(std::vector<api::InvoiceDto> list)
{
    m_lastTransactions = std::move(list);
    emit lastTransactionsChanged();
}

// Selects an invoice as the new truth: reads already on their way become outdated and a written
// header is dropped. The signal goes out once at most here. If the invoice itself is equal but a
// header was dropped, it is still needed, because selectedInvoiceType and its siblings may now
// answer differently.
void InvoiceStore::setSelectedInvoice(std::optional<api::InvoiceDto> invoice)
{
    ++m_selectionChanges;
    const bool hadWritten = m_writtenHeader.has_value();
    m_writtenHeader.reset();
    if (!replaceSelectedInvoice(std::move(invoice)) && hadWritten)
        emit selectedInvoiceChanged();
}

// Swaps the invoice without touching the written header or the selection count, which is what
// showInvoiceWritten needs. Returns whether it emitted, so that setSelectedInvoice does not emit a
// second time.
bool InvoiceStore::replaceSelectedInvoice(std::optional<api::InvoiceDto> invoice)
{
    if (invoice == m_selectedInvoice)
        return false;
    m_selectedInvoice = std::move(invoice);
    emit selectedInvoiceChanged();
    return true;
}

// Lays a header over the selected invoice without changing the invoice. Raising the count keeps a
// read sent before this from landing later and wiping the header through setSelectedInvoice.
void InvoiceStore::setWrittenHeader(WrittenHeader header)
{
    ++m_selectionChanges;
    m_writtenHeader = header;
    emit selectedInvoiceChanged();
}

void InvoiceStore::setInvoiceNotes(std::vector<api::InvoiceNoteDto> list)
{
    m_notes = std::move(list);
    emit invoiceNotesChanged();
}

void InvoiceStore::setDefaultInvoiceNotes(std::vector<api::InvoiceNoteDto> list)
{
    m_defaultNotes = std::move(list);
    emit defaultInvoiceNotesChanged();
}

void InvoiceStore::setInvoiceScenarioTypesBasedOnAct(
    std::vector<api::InvoiceScenarioTypeMapModel> list)
{
    m_scenarioTypes = std::move(list);
    emit invoiceScenarioTypesBasedOnActChanged();
}

void InvoiceStore::setValidScenariosForAct(std::vector<api::InvoiceScenarios> list)
{
    m_validScenarios = std::move(list);
    emit validScenariosForActChanged();
}

void InvoiceStore::setValidTypesForScenario(std::vector<api::InvoiceTypes> list)
{
    m_validTypes = std::move(list);
    emit validTypesForScenarioChanged();
}

// Unlike the list setters, this one compares first, so reading the same brief again causes no
// redraw.
void InvoiceStore::setInvoiceBriefs(std::optional<api::InvoiceBriefDto> brief)
{
    if (brief == m_brief)
        return;
    m_brief = std::move(brief);
    emit invoiceBriefsChanged();
}

// Built anew from m_drafts on each call, so draftInvoicesListChanged is the signal that covers
// this list and its outgoing twin.
std::vector<api::InvoiceDto> InvoiceStore::incomingDraftInvoiceList() const
{
    return ofDirection(m_drafts, api::InvoiceDirection::Incoming);
}

std::vector<api::InvoiceDto> InvoiceStore::outgoingDraftInvoiceList() const
{
    return ofDirection(m_drafts, api::InvoiceDirection::Outgoing);
}

// A written header wins outright: its type is returned as it is, without falling back to the
// invoice's. The currency and scenario getters below follow the same order, so the three answers
// come from one source.
std::optional<api::InvoiceTypes> InvoiceStore::selectedInvoiceType() const
{
    if (m_writtenHeader)
        return m_writtenHeader->type;
    return m_selectedInvoice ? m_selectedInvoice->type() : std::nullopt;
}

std::optional<std::int64_t> InvoiceStore::selectedInvoiceCurrencyId() const
{
    if (m_writtenHeader)
        return m_writtenHeader->currencyId;
    return m_selectedInvoice ? m_selectedInvoice->currencyId() : std::nullopt;
}

std::optional<api::InvoiceScenarios> InvoiceStore::selectedInvoiceScenario() const
{
    if (m_writtenHeader)
        return m_writtenHeader->scenario;
    return m_selectedInvoice ? m_selectedInvoice->scenario() : std::nullopt;
}

QCoro::Task<> InvoiceStore::getInvoiceStatusesAndCounts()
{
    // The store can be destroyed while a coroutine waits. The QPointer turns null then, and it has
    // to be checked after each await before a member is touched.
    QPointer<InvoiceStore> self(this);
    const auto periodId = co_await m_companies.periodForRead(this);
    if (!self || !periodId)
        co_return;
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceCounts(*periodId)));
    // Counts of a period that is no longer current are dropped.
    if (self && m_companies.currentCompanyPeriodId() == periodId)
        setInvoiceStatusesAndCounts(vectorOf(answer.data ? answer.data->data() : std::nullopt));
}

// Reloads the home list in three steps: let the backend check the provider's answers, read the
// newest outgoing invoices, then refresh the balance and the counts. The check comes first so that
// the read after it can already show statuses the check has changed.
QCoro::Task<> InvoiceStore::getLastTransactions()
{
    // Remembered before the awaits and compared after them. If the user changes company meanwhile,
    // the answer belongs to the old one.
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setLastTransactions({});
        co_return;
    }
    QPointer<InvoiceStore> self(this);
    if (m_listHooks.checkOutgoingInvoiceResponses) {
        try {
            co_await m_listHooks.checkOutgoingInvoiceResponses();
        } catch (const TransportError &) {
            // A failed check never stops the reload.
        } catch (const ShownFailure &shown) {
            // Rethrown only when the exception carries a failure that isShownRequestFailure does
            // not recognise; otherwise the check's failure is dropped and the reload goes on.
            if (shown.failure() && !isShownRequestFailure(shown))
                throw;
        }
        if (!self)
            co_return;
    }
    // Asks for up to 10 invoices, newest first by creation time, limited to the statuses the
    // settings prefer.
    const auto answer = co_await showOnFailure(
        m_messages,
        withLoading(m_api.group<InvoiceQueryApi>().getInvoices(
            api::List<api::InvoiceStatuses>(m_settings.preferredInvoiceStatuses()),
            std::string("createdOn desc"), lastTransactionCount, companyId, std::nullopt,
            api::InvoiceDirection::Outgoing)));
    // Leaving here also skips the balance and count loads below, which belong to a reload that is
    // no longer wanted.
    if (!self || m_companies.currentCompanyId() != companyId)
        co_return;
    setLastTransactions(vectorOf(answer.data ? answer.data->items() : std::nullopt));
    // A QCoro task starts when it is called, so both loads are already running side by side when
    // awaitAll begins to wait; awaiting them in turn would add up their times.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_companies.getCompanyBalance());
    loads.push_back(getInvoiceStatusesAndCounts());
    co_await awaitAll(std::move(loads));
}

// No direction is given, so one request fetches sales and purchase drafts together, up to 100 in
// all; the two direction getters split them afterwards.
QCoro::Task<> InvoiceStore::getDraftInvoices()
{
    QPointer<InvoiceStore> self(this);
    const auto companyId = m_companies.currentCompanyId();
    std::vector<api::InvoiceStatuses> statuses(1, api::InvoiceStatuses::Draft);
    const auto answer
        = co_await showOnFailure(m_messages,
                                 withLoading(m_api.group<InvoiceQueryApi>().getInvoices(
                                     api::List<api::InvoiceStatuses>(std::move(statuses)),
                                     std::string("createdOn desc"), draftLimit, companyId)));
    if (self && m_companies.currentCompanyId() == companyId)
        setDraftInvoicesList(vectorOf(answer.data ? answer.data->items() : std::nullopt));
}

// Contains no await, so the work is done by the time the call returns. It reads m_scenarioTypes,
// which getInvoiceScenariosAndTypesBasedOnAct has to fill first. Without a scenario the present
// types stay; with a scenario that no entry matches, the list becomes empty.
QCoro::Task<>
InvoiceStore::getInvoiceTypesBasedOnScenario(std::optional<api::InvoiceScenarios> scenario)
{
    if (!scenario)
        co_return;
    std::vector<api::InvoiceTypes> types;
    for (const auto &entry : m_scenarioTypes) {
        // An entry whose scenario has no id is skipped as well, because an empty optional never
        // equals a number.
        if (!entry.scenario() || entry.scenario()->id() != std::int64_t(*scenario))
            continue;
        if (!entry.types())
            continue;
        for (const auto &type : *entry.types()) {
            if (!type.id())
                continue;
            // Numbers the app does not know are left out. An entry with three types, one lacking
            // an id and one with an unknown number, adds one type.
            if (const auto known = invoiceTypeOfWire(*type.id()))
                types.push_back(*known);
        }
    }
    setValidTypesForScenario(std::move(types));
}

// Loads the scenarios an act allows, then offers the types of the first one. When an owner is
// given and is destroyed during the read, the answer is dropped; without an owner, only a newer
// ask or the end of the store stops it.
QCoro::Task<> InvoiceStore::getInvoiceScenariosAndTypesBasedOnAct(std::optional<std::string> actId,
                                                                  const QObject *owner)
{
    if (!actId)
        co_return;
    // Numbers the asks so that only the latest may store its answer. If ask 5 is for one act and
    // ask 6 for another, the answer to 5 finds the count at 6 and is dropped, even if it arrives
    // last.
    const std::uint64_t ask = ++m_actScenarioAsks;
    const QPointer<const QObject> asker(owner);
    // Kept apart from the QPointer because a null `asker` after the await could mean either that
    // no owner was given or that the owner is gone; only the second may stop the work.
    const bool owned = owner != nullptr;
    // Cleared before the read, so that the previous act's scenarios cannot be picked while the new
    // ones load.
    setValidScenariosForAct({});
    QPointer<InvoiceStore> self(this);
    auto read = withLoading(m_api.group<InvoiceActQueryApi>().getInvoiceScenariosByActId(*actId));
    // An optional, so that it can be declared before the branch and filled by whichever await
    // runs. One of the two branches always assigns it or throws, so it holds a value below.
    std::optional<RestResponse<api::ApiResultListOfInvoiceScenarioTypeMapModel>> answer;
    if (owned)
        answer = co_await showOnFailure(owner, m_messages, std::move(read));
    else
        answer = co_await showOnFailure(m_messages, std::move(read));
    // A later ask, or the pick it was made for gone: the lists are another act's by now.
    if (!self || ask != m_actScenarioAsks || (owned && !asker))
        co_return;
    // Has to be stored before the types are asked for below, since getInvoiceTypesBasedOnScenario
    // searches this list and not the answer.
    setInvoiceScenarioTypesBasedOnAct(vectorOf(answer->data ? answer->data->data() : std::nullopt));
    std::vector<api::InvoiceScenarios> scenarios;
    for (const auto &entry : m_scenarioTypes) {
        if (!entry.scenario() || !entry.scenario()->id())
            continue;
        if (const auto known = invoiceScenarioOfWire(*entry.scenario()->id()))
            scenarios.push_back(*known);
    }
    setValidScenariosForAct(std::move(scenarios));
    if (!m_validScenarios.empty())
        co_await getInvoiceTypesBasedOnScenario(m_validScenarios.front());
}

void InvoiceStore::forgetActScenarios()
{
    // Raised as if a new ask had been made, so a read still running cannot refill the lists
    // cleared here.
    ++m_actScenarioAsks;
    setInvoiceScenarioTypesBasedOnAct({});
    setValidScenariosForAct({});
    setValidTypesForScenario({});
}

// Reads the company's notes and fills two lists from one answer: the notes to show, narrowed by
// the filter, and the default notes. There is no showOnFailure here, so an exception from the read
// goes to the caller.
QCoro::Task<> InvoiceStore::getInvoiceNotes(std::optional<QString> filterText)
{
    QPointer<InvoiceStore> self(this);
    const auto answer
        = co_await m_api.group<InvoiceNoteApi>().getInvoiceNotes(m_companies.currentCompanyId());
    if (!self)
        co_return;
    auto notes = vectorOf(answer.data ? answer.data->data() : std::nullopt);
    // Collected before the filter runs, so a search narrows what is shown and leaves the default
    // notes complete.
    std::vector<api::InvoiceNoteDto> defaults;
    for (const auto &note : notes)
        if (note.isDefault().value_or(false))
            defaults.push_back(note);
    if (filterText && !filterText->isEmpty()) {
        const std::string wanted = filterText->toStdString();
        std::vector<api::InvoiceNoteDto> kept;
        // A plain byte search in UTF-8, so case matters: "Kdv" does not find "KDV". Under a
        // filter, notes without a text drop out.
        for (const auto &note : notes)
            if (note.note() && note.note()->find(wanted) != std::string::npos)
                kept.push_back(note);
        notes = std::move(kept);
    }
    setInvoiceNotes(std::move(notes));
    setDefaultInvoiceNotes(std::move(defaults));
}

// Works in two steps: the API of the invoice's direction is asked for the current status, then the
// brief is read again. The first answer is not used, as the screen shows the brief; the brief has
// to come second to include what the first call changed.
QCoro::Task<> InvoiceStore::refreshInvoiceCurrentStatus(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        co_return;
    QPointer<InvoiceStore> self(this);
    const auto companyId = m_companies.currentCompanyId();
    if (isOutgoing(*invoice))
        co_await showOnFailure(
            m_messages,
            withLoading(m_api.group<OutgoingInvoiceApi>().getInvoiceCurrentStatus(companyId,
                                                                                  invoice->id())));
    else
        co_await showOnFailure(
            m_messages,
            withLoading(m_api.group<IncomingInvoiceApi>().getInvoiceCurrentStatus(companyId,
                                                                                  invoice->id())));
    if (!self || !invoice->id())
        co_return;
    const auto brief = co_await showOnFailure(
        m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceBrief(*invoice->id())));
    if (self)
        setInvoiceBriefs(brief.data ? brief.data->data() : std::nullopt);
}

// Brings one invoice up to date wherever this store shows it: its row among the drafts is replaced
// or removed, and the home list is reloaded if it holds the invoice. An invoice in neither list
// causes no request.
QCoro::Task<> InvoiceStore::refreshShownInvoice(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    const auto holds = [&invoiceId](const std::vector<api::InvoiceDto> &list) {
        return std::any_of(list.begin(), list.end(),
                           [&invoiceId](const auto &invoice) { return invoice.id() == invoiceId; });
    };
    // Taken before the first await, because the home list may be replaced while the draft is read.
    const bool onHome = holds(m_lastTransactions);
    QPointer<InvoiceStore> self(this);
    if (holds(m_drafts)) {
        const auto answer
            = co_await withLoading(m_api.group<InvoiceQueryApi>().getInvoiceById(*invoiceId));
        if (!self)
            co_return;
        // An answer without an invoice leaves the drafts alone rather than removing the row.
        if (const auto fresh = answer.data ? answer.data->data() : std::nullopt) {
            const bool stillDraft = fresh->status() == api::InvoiceStatuses::Draft;
            std::vector<api::InvoiceDto> drafts;
            bool placed = false;
            // Rebuilds the list in its order. With drafts A, B, C and B read again, the result is
            // A, new B, C while B is still a draft, and A, C once it is not. `placed` drops a
            // second row with the same id.
            for (const auto &draft : m_drafts) {
                if (draft.id() != invoiceId)
                    drafts.push_back(draft);
                else if (stillDraft && !placed)
                    drafts.push_back(*fresh);
                placed = placed || draft.id() == invoiceId;
            }
            setDraftInvoicesList(std::move(drafts));
        }
    }
    if (onHome)
        co_await getLastTransactions();
}

// Shorthand for the common writes: a status means the invoice moved to it, and none means it was
// deleted.
void InvoiceStore::showInvoiceWritten(const std::string &invoiceId, api::InvoiceDirection direction,
                                      std::optional<api::InvoiceStatuses> now)
{
    showInvoiceWritten(invoiceId, direction, movedTo(now));
}

// Applies a finished write to the copies held here, without a request. `written` is called once
// for each matching row and again for the selection, and is then handed on, so it must give a
// correct result every time it is called.
void InvoiceStore::showInvoiceWritten(const std::string &invoiceId, api::InvoiceDirection direction,
                                      const InvoiceRowWrite &written)
{
    // Kept only while it is still a draft; otherwise gone or shown as the write left it.
    const auto follow = [&](const std::vector<api::InvoiceDto> &rows, bool draftsOnly) {
        // Takes a middle draft moved to Sent: the drafts go from three rows to two, while the home
        // list keeps its rows and shows the new status. If the write deleted the invoice, the row
        // leaves both.
        std::vector<api::InvoiceDto> kept;
        bool changed = false;
        for (const auto &row : rows) {
            if (row.id() != invoiceId) {
                kept.push_back(row);
                continue;
            }
            changed = true;
            const auto now = written(row);
            if (now && (!draftsOnly || now->status() == api::InvoiceStatuses::Draft))
                kept.push_back(*now);
        }
        // None when no row matched, so a list that does not hold the invoice is neither replaced
        // nor announced.
        return changed ? std::optional(std::move(kept)) : std::nullopt;
    };
    if (auto drafts = follow(m_drafts, true))
        setDraftInvoicesList(std::move(*drafts));
    if (auto last = follow(m_lastTransactions, false))
        setLastTransactions(std::move(*last));
    // A write's row, not a read: a header written before it still holds.
    if (m_selectedInvoice && m_selectedInvoice->id() == invoiceId)
        if (const auto now = written(*m_selectedInvoice))
            replaceSelectedInvoice(*now);
    // The purchase hook serves Incoming and the sales hook anything else. The emptiness check
    // below matters, since calling an empty std::function throws.
    const InvoiceWrittenHook &hook = direction == api::InvoiceDirection::Incoming
        ? m_incomingListHooks.showIncomingInvoiceWritten
        : m_listHooks.showInvoiceWritten;
    if (hook)
        hook(invoiceId, written);
    // Sent last, so a listener that reads this store in its handler already finds the corrected
    // lists.
    emit invoiceWritten(invoiceId, written);
}

// Besides the ids and the invoice, setSelectedInvoice drops the written header and outdates a
// loadSelectedInvoice still running, so nothing selects the old invoice again afterwards.
void InvoiceStore::clearInvoiceSelection()
{
    setOutgoingInvoiceDraftId(std::nullopt);
    setIncomingInvoiceDraftId(std::nullopt);
    setSelectedInvoice(std::nullopt);
}

// Reads the brief first and opens the sheet after it, so the sheet never appears without one. An
// answer without data empties m_brief, and then nothing opens.
QCoro::Task<> InvoiceStore::showInvoiceDetails(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        co_return;
    QPointer<InvoiceStore> self(this);
    if (invoice->id()) {
        const auto answer = co_await showOnFailure(
            m_messages,
            withLoading(m_api.group<InvoiceQueryApi>().getInvoiceBrief(*invoice->id())));
        if (!self)
            co_return;
        setInvoiceBriefs(answer.data ? answer.data->data() : std::nullopt);
    }
    if (m_brief && m_detailsSheet)
        m_detailsSheet(*invoice);
}

// Hands the invoice to the caller and changes nothing in the store. The id is taken by value so
// that it lives in the coroutine across the await, and no member is used after it, so no QPointer
// is needed.
QCoro::Task<std::optional<api::InvoiceDto>> InvoiceStore::fetchInvoiceById(std::string invoiceId)
{
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceById(invoiceId)));
    co_return answer.data ? answer.data->data() : std::nullopt;
}

QCoro::Task<> InvoiceStore::loadSelectedInvoice(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    QPointer<InvoiceStore> self(this);
    // Serves as this read's ticket. If it is 4 and the selection is cleared meanwhile, the count
    // is 5 and the answer is dropped; two loads in a row end with the second one's invoice.
    const std::uint64_t sent = ++m_selectionChanges;
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceById(*invoiceId)));
    // An invoice left, or a selection newer than the read, keeps what it holds.
    if (self && sent == m_selectionChanges)
        setSelectedInvoice(answer.data ? answer.data->data() : std::nullopt);
}

// Throws DocumentFileError when neither folder has a path. Both callers keep the call inside the
// try that also covers writing, so the two kinds of failure reach the user the same way.
QString InvoiceStore::savedDocumentPath(const QString &fileName) const
{
    // Kept inside Downloads, or the temporary folder on a platform without one. The name is the
    // document's own, so a second download of it replaces the first.
    const auto downloads = m_folders->downloads();
    if (downloads && !downloads->isEmpty())
        return filePathInFolder(*downloads, fileName);
    const auto temporary = m_folders->temporary();
    if (temporary && !temporary->isEmpty())
        return filePathInFolder(*temporary, fileName);
    throw DocumentFileError("The Downloads folder could not be found");
}

// Fetches the invoice's document, saves it, and then either opens it or hands it to sharing. Only
// a PDF with `openInViewer` set goes to the viewer: an HTML document asked for with the flag set
// is still shared.
QCoro::Task<> InvoiceStore::downloadInvoiceDocument(std::optional<api::InvoiceDto> invoice,
                                                    api::DocumentFileOutputTypes type,
                                                    bool openInViewer)
{
    // Both are made before the first await, while the sheet and page that asked are still the
    // current ones; afterwards something else may lie on top.
    const ActionModal sheet(m_modals);
    const ActionPage page(m_navigator);
    if (!invoice)
        co_return;
    api::GetDocumentParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoice->id()).setType(type);
    QPointer<InvoiceStore> self(this);
    // Chosen before the await: a conditional around two awaits is not safe with this compiler.
    auto request = isOutgoing(*invoice)
        ? m_api.group<OutgoingInvoiceApi>().downloadInvoiceFile(body.build())
        : m_api.group<IncomingInvoiceApi>().downloadInvoiceFile(body.build());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    const QString fileName = invoiceDocumentFileName(*invoice, type);
    // An empty body counts as no document, so no empty file is written over an earlier download.
    if (!answer.data || answer.data->isEmpty()) {
        m_messages.showError(
            KitLocale::translate(QStringLiteral("invoice_couldnt_retrieve_document")));
        co_return;
    }
    QString path;
    try {
        path = savedDocumentPath(fileName);
        writeFileReplacing(path, *answer.data);
    } catch (const DocumentFileError &error) {
        // Shown here because the error's text is what the user needs, then rethrown so that the
        // caller does not take the action for finished.
        m_messages.showError(QString::fromUtf8(error.what()));
        throw;
    }
    m_messages.showInfo(savedFileMessage(path));
    if (type == api::DocumentFileOutputTypes::Pdf && openInViewer) {
        // Opened over the page it was asked from only; the saved file is said either way.
        if (!page.isOnTop())
            co_return;
        // Carries both the saved path and the invoice, so the viewer gets the file that was just
        // written along with the record it belongs to.
        ViewerArguments arguments;
        arguments.file = path;
        arguments.fileName = fileName;
        arguments.invoice = invoice;
        arguments.savedPath = path;
        m_navigator.pushNamed(QStringLiteral("/viewer"), QVariant::fromValue(arguments));
        co_return;
    }
    // The share sheet that asked for the document goes first.
    if (m_modals.count() > 0)
        sheet.close();
    shareFiles(*answer.data, fileName, path);
}

// Saves and shares a rendering of an invoice that has no final document yet. It never opens the
// viewer, whatever type comes back.
QCoro::Task<> InvoiceStore::previewDraftInvoice(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        co_return;
    // The action sheet that asked goes first.
    if (m_modals.count() > 0)
        m_modals.closeTop();
    const auto companyId = m_companies.currentCompanyId();
    QPointer<InvoiceStore> self(this);
    // A PDF is asked for in both directions, but the file's extension is decided later by
    // draftPreviewFileName from the first bytes.
    auto request = isOutgoing(*invoice)
        ? m_api.group<OutgoingInvoiceApi>().getDraftInvoiceAsStream(
            api::DocumentFileOutputTypes::Pdf, companyId, invoice->id())
        : m_api.group<IncomingInvoiceApi>().getDraftInvoiceAsStream(
            api::DocumentFileOutputTypes::Pdf, companyId, invoice->id());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    if (!answer.data || answer.data->isEmpty()) {
        m_messages.showError(
            KitLocale::translate(QStringLiteral("invoice_couldnt_retrieve_document")));
        co_return;
    }
    const QString fileName = draftPreviewFileName(*invoice, *answer.data);
    QString path;
    try {
        // The path and the write share one try: a missing folder and a failed write both end in a
        // message and stop before anything is shared.
        path = savedDocumentPath(fileName);
        writeFileReplacing(path, *answer.data);
    } catch (const DocumentFileError &error) {
        m_messages.showError(QString::fromUtf8(error.what()));
        throw;
    }
    m_messages.showInfo(savedFileMessage(path));
    // Shared from its saved copy, which is not saved a second time.
    shareFiles(*answer.data, fileName, path);
}

// Fetches a link to the invoice's PDF and shows it as a QR code on a page of its own. Nothing is
// saved to disk on this path.
QCoro::Task<> InvoiceStore::showInvoiceDocumentQr(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        co_return;
    // Closed before the await, while the top modal is still the one that asked; later closeTop
    // could hit another.
    if (m_modals.count() > 0)
        m_modals.closeTop();
    const ActionPage page(m_navigator);
    const auto companyId = m_companies.currentCompanyId();
    QPointer<InvoiceStore> self(this);
    auto request = isOutgoing(*invoice)
        ? m_api.group<OutgoingInvoiceApi>().getInvoiceSvcDocumentLink(
            api::DocumentFileOutputTypes::Pdf, companyId, invoice->id())
        : m_api.group<IncomingInvoiceApi>().getInvoiceSvcDocumentLink(
            api::DocumentFileOutputTypes::Pdf, companyId, invoice->id());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    // The viewer opens only if the answer holds a link and the asking page is still on top, so a
    // slow answer does not throw a page over the one the user has moved to.
    if (!self || !page.isOnTop() || !answer.data || !answer.data->data()
        || !answer.data->data()->content())
        co_return;
    QrViewerArguments arguments;
    arguments.invoice = invoice;
    arguments.link = QString::fromStdString(*answer.data->data()->content());
    m_navigator.pushNamed(QStringLiteral("/qr-viewer"), QVariant::fromValue(arguments));
}

// Chooses the preview by status: Draft and Saved go to previewDraftInvoice, and other statuses
// download the real document. The draft path closes the sheet itself, so it must not be closed
// here as well, or a modal beneath it would go too.
QCoro::Task<> InvoiceStore::previewInvoiceFromSheet(std::optional<api::InvoiceDto> invoice)
{
    const ActionModal sheet(m_modals);
    if (!invoice)
        co_return;
    const auto status = invoice->status();
    if (status == api::InvoiceStatuses::Draft || status == api::InvoiceStatuses::Saved) {
        // No provider document exists yet.
        co_await previewDraftInvoice(std::move(invoice));
        co_return;
    }
    if (m_modals.count() > 0)
        sheet.close();
    // Worked out before the invoice is moved into the call below, since a moved-from record can no
    // longer be relied on. A Paper invoice gets HTML, which ends in sharing; the others get a PDF,
    // which opens in the viewer.
    const auto type = invoice->scenario() == api::InvoiceScenarios::Paper
        ? api::DocumentFileOutputTypes::Html
        : api::DocumentFileOutputTypes::Pdf;
    co_await downloadInvoiceDocument(std::move(invoice), type, true);
}

void InvoiceStore::openInvoiceShareSheetFromSheet(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        return;
    // The order matters: closing after the share sheet has opened would close the share sheet.
    if (m_modals.count() > 0)
        m_modals.closeTop();
    showInvoiceShareSheet(std::move(invoice), true);
}

// Keeps the invoice here because the sheet is given only `withQr` and answers with the entry
// picked. Both fields are set at each opening, so a call without `writtenPdf` also clears the path
// left by an earlier invoice.
void InvoiceStore::showInvoiceShareSheet(std::optional<api::InvoiceDto> invoice, bool withQr,
                                         std::optional<QString> writtenPdf)
{
    if (!invoice)
        return;
    m_shareInvoice = std::move(invoice);
    m_shareWrittenPdf = std::move(writtenPdf);
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::InvoiceShareSheet),
                       {{QStringLiteral("withQr"), withQr}});
}

void InvoiceStore::shareInvoiceAs(int documentType)
{
    if (!m_shareInvoice)
        return;
    const auto type = api::DocumentFileOutputTypes(documentType);
    // Only the PDF can use the written file; the other types are downloaded even when that file is
    // there.
    if (type == api::DocumentFileOutputTypes::Pdf && m_shareWrittenPdf) {
        // The viewer's own file: shared as it is, not fetched again.
        const QString path = *m_shareWrittenPdf;
        if (m_modals.count() > 0)
            m_modals.closeTop();
        serviceLocator().get<DocumentViewers>().shareFile(path, QFileInfo(path).fileName());
        return;
    }
    // Shared, never opened: only the preview entry opens the viewer.
    runAction(m_messages, withLoading(downloadInvoiceDocument(m_shareInvoice, type, false)));
}

void InvoiceStore::shareInvoiceQr()
{
    if (m_shareInvoice)
        runAction(m_messages, withLoading(showInvoiceDocumentQr(m_shareInvoice)));
}

// The order of this list is a contract: shareTiles shows it and shareInvoiceEntry looks up the
// tapped index in it. Both must be called with the same `withQr`.
std::vector<InvoiceShareEntry> invoiceShareEntries(bool withQr)
{
    using Type = api::DocumentFileOutputTypes;
    // An entry has either a glyph or an icon file, and the field left out stays at its default.
    std::vector<InvoiceShareEntry> entries {
        {.type = Type::Ubl,
         .labelKey = QStringLiteral("share_as_ubl"),
         .iconSource = QStringLiteral("qrc:/brantel/assets/icons/xml.svg")},
        {.type = Type::Html,
         .labelKey = QStringLiteral("share_as_html"),
         .glyph = icons::glyph("code")},
        {.type = Type::Pdf,
         .labelKey = QStringLiteral("share_as_pdf"),
         .glyph = icons::glyph("picture_as_pdf")},
        {.type = Type::Image,
         .labelKey = QStringLiteral("share_as_image"),
         .glyph = icons::glyph("image")},
    };
    // Added last, so the four document types keep the indexes 0 to 3 with or without it. It has no
    // type, and that absence is how shareInvoiceEntry recognises it.
    if (withQr)
        entries.push_back(
            {.labelKey = QStringLiteral("share_as_qr"), .glyph = icons::glyph("qr_code")});
    return entries;
}

QVariantList InvoiceStore::shareTiles(bool withQr) const
{
    // The document type is left out on purpose of the tile's map: QML reports the index, and the
    // type is looked up again from it.
    QVariantList tiles;
    for (const auto &entry : invoiceShareEntries(withQr))
        tiles.append(QVariantMap {{QStringLiteral("labelKey"), entry.labelKey},
                                  {QStringLiteral("glyph"), entry.glyph},
                                  {QStringLiteral("iconSource"), entry.iconSource}});
    return tiles;
}

void InvoiceStore::shareInvoiceEntry(bool withQr, int index)
{
    const auto entries = invoiceShareEntries(withQr);
    // Without the QR entry the valid indexes are 0 to 3, so 4 is ignored; with it, 4 is the QR
    // code. A negative index is ignored too.
    if (index < 0 || index >= int(entries.size()))
        return;
    // Tests whether a type is present, not its number, so a type numbered 0 would still count as a
    // document.
    if (const auto &type = entries[size_t(index)].type)
        shareInvoiceAs(int(*type));
    else
        shareInvoiceQr();
}

// Writes the computed getters next to the stored fields, so the text shows what a screen would
// read, including the effect of a written header on type, currency and scenario.
QString InvoiceStore::toString() const
{
    return storeTextForm({
        {"outgoingInvoiceDraftId", idText(m_outgoingDraftId)},
        {"incomingInvoiceDraftId", idText(m_incomingDraftId)},
        {"draftInvoicesList", listText(m_drafts)},
        {"invoiceStatusesAndCounts", listText(m_counts)},
        {"lastTransactions", listText(m_lastTransactions)},
        {"selectedInvoice", recordTextForm(m_selectedInvoice)},
        {"invoiceNotes", listText(m_notes)},
        {"defaultInvoiceNotes", listText(m_defaultNotes)},
        {"invoiceScenarioTypesBasedOnAct", listText(m_scenarioTypes)},
        {"validScenariosForAct", enumListText(m_validScenarios)},
        {"validTypesForScenario", enumListText(m_validTypes)},
        {"invoiceBriefs", recordTextForm(m_brief)},
        {"incomingDraftInvoiceList", listText(incomingDraftInvoiceList())},
        {"outgoingDraftInvoiceList", listText(outgoingDraftInvoiceList())},
        {"selectedInvoiceType", enumText(selectedInvoiceType())},
        {"selectedInvoiceCurrencyId",
         selectedInvoiceCurrencyId() ? QString::number(*selectedInvoiceCurrencyId())
                                     : QStringLiteral("null")},
        {"selectedInvoiceScenario", enumText(selectedInvoiceScenario())},
        {"isDraftSuccessfullyCreated", textFormOf(isDraftSuccessfullyCreated())},
    });
}

void InvoiceStore::showActionSheet(const api::InvoiceDto &invoice) const
{
    const bool incoming = invoice.direction() == api::InvoiceDirection::Incoming;
    // An invoice not marked Incoming gets the outgoing sheet. A sheet that has not been handed in
    // is empty, and then the call does nothing.
    const auto &show = incoming ? m_actionSheets.incoming : m_actionSheets.outgoing;
    if (show)
        show(invoice);
}

} // namespace brantel
