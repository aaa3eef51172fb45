/*
 * Loads the current company's drafts and invoices waiting for import in a date range, shows those
 * of one chosen status as rows and runs that status's bulk action on the ticked ones. The loaded
 * list and the chosen status decide the rows; the ticks are separate copies with their own signal.
 * An action sends one bulk request, marks the accepted invoices here and in the invoice store,
 * shows a result sheet and reloads. The coroutines test a QPointer after waiting, because the view
 * model can be destroyed meanwhile.
 */
#include "features/invoices/batch/QuickInvoiceQueryViewModel.h"

#include "api/records/invoice/ApiResultOfMultipleIncomingInvoiceImportResultDto.h"
#include "api/records/invoice/ApiResultOfMultipleOutgoingSaveAndSendToProviderResultDto.h"
#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/records/invoice/IncomingInvoiceImportResultDto.h"
#include "api/records/invoice/MultipleIncomingInvoiceImportDto.h"
#include "api/records/invoice/MultipleIncomingInvoiceImportResultDto.h"
#include "api/records/invoice/MultipleOutgoingSaveAndSendToProviderDto.h"
#include "api/records/invoice/MultipleOutgoingSaveAndSendToProviderResultDto.h"
#include "api/records/invoice/OutgoingSaveAndSendToProviderResultDto.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "api/rest/InvoiceQueryApi.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceRows.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>
#include <QTimeZone>

#include <algorithm>

namespace brantel {

using api::InvoiceDirection;
using api::InvoiceStatuses;

QString QuickInvoiceActionModel::toString() const
{
    return QStringLiteral("QuickInvoiceActionModel(statuses: %1, invoices: %2, action: %3)")
        .arg(enumText(std::optional(statuses)), rangeText(invoices),
             action ? QStringLiteral("Closure") : QStringLiteral("null"));
}

// Here m_invoices is the loaded list and the store is m_invoiceStore, while in the two sibling
// view models m_invoices is the store itself.
QuickInvoiceQueryViewModel::QuickInvoiceQueryViewModel(ApiClient &api, MessageStore &messages,
                                                       ModalStack &modals, CompanyStore &companies,
                                                       InvoiceStore &invoices, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_invoiceStore(invoices)
{
}

void QuickInvoiceQueryViewModel::setQuickQueryInvoices(std::vector<api::InvoiceDto> list)
{
    // invoicesChanged goes out while the row model still holds the old rows; rowsChanged follows
    // once they are rebuilt. The ticks are not touched, so a caller that wants them gone has to
    // clear them.
    m_invoices = std::move(list);
    emit invoicesChanged();
    rebuildRows();
}

void QuickInvoiceQueryViewModel::setSelectInvoiceStatus(std::optional<InvoiceStatuses> status)
{
    // The rows depend on the status, so a real change rebuilds them from the list already loaded,
    // without a request.
    if (status == m_status)
        return;
    m_status = status;
    rebuildRows();
}

void QuickInvoiceQueryViewModel::setSelectedInvoices(std::vector<api::InvoiceDto> list)
{
    m_selected = std::move(list);
    emit selectionChanged();
}

QStringList QuickInvoiceQueryViewModel::selectedIds() const
{
    QStringList ids;
    for (const auto &invoice : m_selected)
        ids << textOr(invoice.id());
    return ids;
}

void QuickInvoiceQueryViewModel::forgetCompanyData()
{
    // The ticks go first, so that listeners to the list's signals do not find ticks on invoices
    // that are no longer there.
    setSelectedInvoices({});
    setQuickQueryInvoices({});
    m_shownRange.forget(m_range);
}

void QuickInvoiceQueryViewModel::setSelectedTabIndex(int index)
{
    m_tab = index;
}

void QuickInvoiceQueryViewModel::setDateRangeFilterType(DateRangeFilterType type)
{
    // Announces a changed range but loads nothing; the callers start the load themselves after
    // setting it.
    if (type == m_range)
        return;
    m_range = type;
    emit dateRangeChanged();
}

QuickInvoiceActionModel QuickInvoiceQueryViewModel::draftInvoiceModel() const
{
    // Only outgoing drafts whose total is not 0 can be sent from here. The store's draft count
    // knows neither condition: of five drafts, one incoming and one with total 0, three are
    // listed.
    QuickInvoiceActionModel model {InvoiceStatuses::Draft, {}, {}};
    for (const auto &invoice : m_invoices)
        if (invoice.status() == InvoiceStatuses::Draft && invoice.total() != 0.0
            && invoice.direction() == InvoiceDirection::Outgoing)
            model.invoices.push_back(invoice);
    // The action can be kept longer than the view model lives, so it holds a guarded pointer and
    // does nothing once that is null. The const_cast is needed because this getter is const while
    // the action changes the object.
    QPointer<QuickInvoiceQueryViewModel> self(const_cast<QuickInvoiceQueryViewModel *>(this));
    model.action = [self]() -> QCoro::Task<> {
        if (self)
            co_await self->sendSelectedDrafts();
    };
    return model;
}

QuickInvoiceActionModel QuickInvoiceQueryViewModel::waitingImportInvoiceModel() const
{
    QuickInvoiceActionModel model {InvoiceStatuses::WaitingImport, {}, {}};
    // Unlike for drafts, the total plays no part here.
    for (const auto &invoice : m_invoices)
        if (invoice.status() == InvoiceStatuses::WaitingImport
            && invoice.direction() == InvoiceDirection::Incoming)
            model.invoices.push_back(invoice);
    QPointer<QuickInvoiceQueryViewModel> self(const_cast<QuickInvoiceQueryViewModel *>(this));
    model.action = [self]() -> QCoro::Task<> {
        if (self)
            co_await self->importSelected();
    };
    return model;
}

std::vector<QuickInvoiceActionModel> QuickInvoiceQueryViewModel::quickInvoiceActionModels() const
{
    return {draftInvoiceModel(), waitingImportInvoiceModel()};
}

std::optional<QuickInvoiceActionModel> QuickInvoiceQueryViewModel::selectedStatusModel() const
{
    // Without a chosen status neither model matches and there is no value, which also leaves the
    // rows empty. A match is returned as a copy of the model.
    for (auto &model : quickInvoiceActionModels())
        if (m_status == model.statuses)
            return model;
    return std::nullopt;
}

std::vector<api::InvoiceDto> QuickInvoiceQueryViewModel::selectedStatusInvoices() const
{
    const auto model = selectedStatusModel();
    return model ? model->invoices : std::vector<api::InvoiceDto>();
}

bool QuickInvoiceQueryViewModel::isAllInvoicesSelected() const
{
    // An empty list with no ticks gives 0 and 0, which must not count as everything ticked; hence
    // the first test. Beyond that only the sizes are compared.
    return selectedInvoicesCount() > 0
        && selectedInvoicesCount() == int(selectedStatusInvoices().size());
}

void QuickInvoiceQueryViewModel::toggleInvoiceSelection(const api::InvoiceDto &invoice)
{
    std::vector<api::InvoiceDto> copy = m_selected;
    // Clearing first and setting afterwards sends selectionChanged twice, the first time with an
    // empty selection. The work is therefore done on the copy taken before.
    setSelectedInvoices({});
    // Matches by the equality of the records, whereas toggle() looks the tapped row up by its id.
    const auto found = std::ranges::find(copy, invoice);
    if (found != copy.end())
        copy.erase(found);
    else
        copy.push_back(invoice);
    setSelectedInvoices(std::move(copy));
}

bool QuickInvoiceQueryViewModel::isInvoiceSelected(const api::InvoiceDto &invoice) const
{
    return std::ranges::find(m_selected, invoice) != m_selected.end();
}

QCoro::Task<> QuickInvoiceQueryViewModel::loadInvoices(QDateTime now)
{
    // readInvoices takes its dates from m_range, so callers have to set the range before they call
    // this. The callback gets a range back and drops the ticks before switching to it, since they
    // belong to another range's list.
    return m_shownRange.run(this, m_range, readInvoices(std::move(now)),
                            [this](const DateRangeFilterType &shown) {
                                setSelectedInvoices({});
                                setDateRangeFilterType(shown);
                            });
}

QCoro::Task<> QuickInvoiceQueryViewModel::readInvoices(QDateTime now)
{
    // Numbers the reads so that only the latest may fill the list. If read 1 is still waiting when
    // read 2 starts, m_reads is 2; the late answer of read 1 then finds 1 != 2 and is dropped.
    const quint64 read = ++m_reads;
    QPointer<QuickInvoiceQueryViewModel> self(this);
    MessageStore &messages = m_messages;
    const api::List<InvoiceStatuses> statuses(
        std::vector {InvoiceStatuses::Draft, InvoiceStatuses::WaitingImport});
    // Newest first matters together with the limit below: when a range holds more than 1000
    // invoices, it is the oldest that are left out.
    const std::string sorting("issueDate desc");
    const std::int64_t maxResultCount = 1000;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const std::optional<api::DateTime> start = apiDate(dateRangeStartDate(m_range, now));
    const std::optional<api::DateTime> end = apiDate(dateRangeEndDate(m_range, now));
    const auto answer
        = co_await showOnFailure(self, messages,
                                 withLoading(m_api.group<InvoiceQueryApi>().getInvoices(
                                     statuses, sorting, maxResultCount, companyId, std::nullopt,
                                     std::nullopt, std::nullopt, std::nullopt, start, end)));
    // A failed request leaves by exception before this line, so the earlier list stays on screen.
    if (!self || read != m_reads)
        co_return;
    // An answer without data counts as an empty list and so clears the rows.
    setQuickQueryInvoices(vectorOf(answer.data ? answer.data->items() : std::nullopt));
}

QCoro::Task<> QuickInvoiceQueryViewModel::refreshAfterAction()
{
    QPointer<QuickInvoiceQueryViewModel> self(this);
    // The QCoro tasks start when they are created, so the three loads overlap and awaitAll only
    // gathers their ends.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(loadInvoices());
    loads.push_back(m_companies.getCompanyBalance());
    loads.push_back(m_invoiceStore.getLastTransactions());
    co_await awaitAll(std::move(loads));
    // Ticks can be set again while the loads run; they would refer to the list from before the
    // reload, so they are cleared at the end.
    if (self)
        setSelectedInvoices({});
}

QCoro::Task<> QuickInvoiceQueryViewModel::importSelected()
{
    std::vector<std::string> ids;
    for (const auto &invoice : m_selected)
        ids.push_back(invoice.id().value_or(""));
    // Taken before the ids are moved into the request and the ticks are cleared, because neither
    // can be counted for the result sheet afterwards.
    const int total = int(ids.size());
    api::MultipleIncomingInvoiceImportDtoBuilder request;
    request.setIds(api::ListBuilder<std::string>(api::List<std::string>(std::move(ids))));
    const auto body = request.build();
    // The request body already holds the ids, so clearing the ticks here does not change what is
    // imported.
    setSelectedInvoices({});
    QPointer<QuickInvoiceQueryViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        self, messages,
        accepted(withLoading(m_api.group<IncomingInvoiceApi>().multipleImportInvoice(body))));
    if (!self)
        co_return;
    // Stays empty when the answer or its inner data is missing; the code below then skips the
    // sheet but still reloads.
    std::vector<api::IncomingInvoiceImportResultDto> results;
    if (answer.data && answer.data->data())
        results = vectorOf(answer.data->data()->importResults());
    QuickActionResultModel model;
    model.totalCount = total;
    std::vector<std::string> imported;
    for (const auto &result : results) {
        // A result without an error message is a success, even without an invoice id, but only one
        // with an id can be marked in the lists. Three results, one with an error and one success
        // without an id, give successCount 2, one failed item and one id in imported.
        if (!result.errorMessage()) {
            ++model.successCount;
            if (result.invoiceId())
                imported.push_back(*result.invoiceId());
            continue;
        }
        model.failedItems.push_back({textOr(result.errorMessage()), textOr(result.docNo())});
    }
    model.descriptionKey = QStringLiteral("invoice_quick_actions_waiting_import_action_desc");
    // Done before the reload, so imported invoices leave the list even when the reload fails.
    showTaken(imported, InvoiceDirection::Incoming);
    if (!results.empty())
        showResultSheet(model);
    co_await refreshAfterWrite(messages, refreshAfterAction());
}

QCoro::Task<> QuickInvoiceQueryViewModel::sendSelectedDrafts()
{
    std::vector<std::string> ids;
    for (const auto &invoice : m_selected)
        ids.push_back(invoice.id().value_or(""));
    const auto registration = m_companies.svcRegistration();
    api::MultipleOutgoingSaveAndSendToProviderDtoBuilder request;
    // Without a provider registration the field is passed as an empty optional; the request is
    // sent all the same.
    request.setCompanyId(m_companies.currentCompanyId())
        .setInvoiceSvcProviderRegistrationId(registration ? registration->id() : std::nullopt)
        .setInvoiceIds(api::ListBuilder<std::string>(api::List<std::string>(std::move(ids))));
    QPointer<QuickInvoiceQueryViewModel> self(this);
    MessageStore &messages = m_messages;
    const api::MultipleOutgoingSaveAndSendToProviderDto body = request.build();
    const auto answer = co_await showOnFailure(
        self, messages,
        accepted(
            withLoading(m_api.group<OutgoingInvoiceApi>().multipleSaveAndSendToProvider(body))));
    if (!self)
        co_return;
    std::vector<api::OutgoingSaveAndSendToProviderResultDto> results;
    if (answer.data && answer.data->data())
        results = vectorOf(answer.data->data()->saveAndSendToProviderResultDtos());
    if (results.empty())
        co_return;
    QuickActionResultModel model;
    model.totalCount = selectedInvoicesCount();
    std::vector<std::string> sent;
    for (const auto &result : results) {
        // The flag is optional, and comparing with true makes a missing flag count as a failure.
        if (result.isSuccess() == true) {
            ++model.successCount;
            if (result.invoiceId())
                sent.push_back(*result.invoiceId());
            continue;
        }
        // The failed item names the document's party by joining its name and number with " - ", so
        // that the user can tell which invoice was refused.
        model.failedItems.push_back(
            {textOr(result.message()),
             textOr(result.actName()) + QStringLiteral(" - ") + textOr(result.actVknTckn())});
    }
    model.descriptionKey = QStringLiteral("invoice_quick_actions_draft_action_desc");
    showTaken(sent, InvoiceDirection::Outgoing);
    setSelectedInvoices({});
    showResultSheet(model);
    co_await refreshAfterWrite(messages, refreshAfterAction());
}

void QuickInvoiceQueryViewModel::showTaken(const std::vector<std::string> &ids,
                                           InvoiceDirection direction)
{
    // With nothing accepted the list would come out the same, so no signals are sent.
    if (ids.empty())
        return;
    // The test for an id comes first, so that an invoice without one is kept, and it is what
    // allows the id to be dereferenced further down for the taken ones.
    const auto taken = [&ids](const api::InvoiceDto &invoice) {
        return invoice.id() && std::ranges::find(ids, *invoice.id()) != ids.end();
    };
    std::vector<api::InvoiceDto> kept;
    for (const auto &invoice : m_invoices) {
        // The list is split in one pass: untaken invoices are collected in their old order, and
        // for each taken one the store is told its new status. An incoming invoice becomes
        // Imported, an outgoing one Sent, or Saved if its scenario is Paper.
        if (!taken(invoice)) {
            kept.push_back(invoice);
            continue;
        }
        // Sent drafts are signed and with the provider; a paper one is only signed.
        const InvoiceStatuses now = direction == InvoiceDirection::Incoming
            ? InvoiceStatuses::Imported
            : (invoice.scenario() == api::InvoiceScenarios::Paper ? InvoiceStatuses::Saved
                                                                  : InvoiceStatuses::Sent);
        m_invoiceStore.showInvoiceWritten(*invoice.id(), direction, now);
    }
    // The ticks are trimmed silently before the list is replaced, so that listeners to the list's
    // signals do not see ticks on removed invoices; selectionChanged follows at the end.
    std::erase_if(m_selected, taken);
    setQuickQueryInvoices(std::move(kept));
    emit selectionChanged();
}

QCoro::Task<> QuickInvoiceQueryViewModel::runSelectedAction()
{
    // The model is a copy kept in this coroutine, so choosing another status during the run does
    // not change which action is running.
    const auto model = selectedStatusModel();
    // Nothing ticked has nothing to send.
    if (!model || m_selected.empty())
        co_return;
    co_await withLoading(model->action());
}

QCoro::Task<> QuickInvoiceQueryViewModel::openFor(InvoiceStatuses status)
{
    // Range and status are set before the load, because the load reads its dates from the range
    // and the rows are filtered by the status when the answer arrives. Until then the rows come
    // from the list loaded earlier.
    setSelectedInvoices({});
    setSelectedTabIndex(0);
    setDateRangeFilterType(DateRangeFilterType::thisYear);
    setSelectInvoiceStatus(status);
    co_await loadInvoices();
}

void QuickInvoiceQueryViewModel::showResultSheet(const QuickActionResultModel &result)
{
    // A handler that has been set takes the result instead of the sheet, and no modal is opened.
    if (m_showResult) {
        m_showResult(result);
        return;
    }
    // The failures are turned into maps because the sheet is QML, which reads them by the keys
    // "title" and "message".
    QVariantList failed;
    for (const auto &item : result.failedItems)
        failed.append(QVariantMap {{"title", item.title}, {"message", item.message}});
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::QuickActionResultSheet),
                       {{"totalCount", result.totalCount},
                        {"successCount", result.successCount},
                        {"failedItems", failed},
                        {"descriptionKey", result.descriptionKey}});
}

void QuickInvoiceQueryViewModel::rebuildRows()
{
    // The rows follow from the loaded list and the chosen status alone, so a method that changes
    // either has to end up here; ticks need no rebuild.
    m_rows.showRows(m_rowCache.rows(selectedStatusInvoices(), invoiceRow));
    emit rowsChanged();
}

void QuickInvoiceQueryViewModel::open(int status)
{
    // QML passes the status as a plain number that is cast unchecked, so it has to be the value of
    // an InvoiceStatuses enumerator.
    runAction(m_messages, openFor(InvoiceStatuses(status)));
}

void QuickInvoiceQueryViewModel::toggle(const QString &invoiceId)
{
    // Searches only the invoices of the chosen status, so an id that is loaded but not shown
    // cannot be ticked. The loop runs over a copy, and an unknown id does nothing.
    for (const auto &invoice : selectedStatusInvoices())
        if (textOr(invoice.id()) == invoiceId) {
            toggleInvoiceSelection(invoice);
            return;
        }
}

void QuickInvoiceQueryViewModel::toggleAll()
{
    // Ticks exactly the shown invoices, replacing the old ticks and not adding to them; a second
    // call unticks them again.
    setSelectedInvoices(isAllInvoicesSelected() ? std::vector<api::InvoiceDto>()
                                                : selectedStatusInvoices());
}

void QuickInvoiceQueryViewModel::chooseDateRange(int type)
{
    // The old ticks belong to the previous range's list, and an action run before the new list
    // arrives would still use them.
    setSelectedInvoices({});
    setDateRangeFilterType(DateRangeFilterType(type));
    runAction(m_messages, loadInvoices());
}

void QuickInvoiceQueryViewModel::refresh()
{
    // The reload replaces the records, while ticks are copies of the old ones and would no longer
    // be sure to match them.
    setSelectedInvoices({});
    runAction(m_messages, loadInvoices());
}

void QuickInvoiceQueryViewModel::run()
{
    // The action is started through the m_running gate, so a second tap during a run does not send
    // the same invoices twice.
    runOnce(m_running, m_messages, [this] { return runSelectedAction(); });
}

QString QuickInvoiceQueryViewModel::toString() const
{
    QStringList models;
    for (const auto &model : quickInvoiceActionModels())
        models << model.toString();
    const auto selectedModel = selectedStatusModel();
    // Indexed by the number of the enumerator, so the names have to keep the order of
    // DateRangeFilterType, and a new enumerator needs its name at the same position.
    static const char *rangeNames[]
        = {"today", "thisWeek", "thisMonth", "lastMonth", "thisYear", "lastYear", "other"};
    return storeTextForm({
        {"quickQueryInvoices", rangeText(m_invoices)},
        {"selectInvoiceStatus", enumText(m_status)},
        {"selectedInvoices", rangeText(m_selected)},
        {"selectedTabIndex", QString::number(m_tab)},
        {"dateRangeFilterType",
         QStringLiteral("DateRangeFilterType.") + QString::fromLatin1(rangeNames[int(m_range)])},
        {"draftInvoiceModel", draftInvoiceModel().toString()},
        {"waitingImportInvoiceModel", waitingImportInvoiceModel().toString()},
        {"quickInvoiceActionModels", u'[' + models.join(QStringLiteral(", ")) + u']'},
        {"selectedStatusModel", selectedModel ? selectedModel->toString() : QStringLiteral("null")},
        {"selectedStatusInvoices", rangeText(selectedStatusInvoices())},
        {"selectedInvoicesCount", QString::number(selectedInvoicesCount())},
        {"isAllInvoicesSelected", textFormOf(isAllInvoicesSelected())},
    });
}

} // namespace brantel
