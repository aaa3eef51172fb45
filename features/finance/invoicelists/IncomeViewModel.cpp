/*
 * Loads the outgoing invoices, refreshes single rows, fetches the despatches that belong to an
 * invoice and exports the list. A read first has the customers' responses checked, then settles
 * the filter and hands a query to loadPage of the base class; after a first load the invoice
 * store's last transactions are read in the background. The filter is shared by the query and the
 * filter sheet's fields. The despatches are kept apart from the list, in m_despatches, which is
 * filled before their page is opened.
 */
#include "features/finance/invoicelists/IncomeViewModel.h"

#include "features/despatch/DespatchPageRows.h"

#include "BuildSettings.h"
#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/records/invoice/InvoiceCheckCustomerResponsesDto.h"
#include "api/rest/DespatchQueryApi.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/finance/invoicelists/InvoiceListFilterFields.h"
#include "features/invoices/InvoiceStore.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/RecordText.h"

#include <QPointer>

namespace brantel {

IncomeViewModel::IncomeViewModel(const InvoiceListServices &services, InvoiceStore &invoices,
                                 QObject *parent)
    : InvoiceListViewModel(api::InvoiceDirection::Outgoing, services, parent)
    , m_invoiceStore(invoices)
{
}

// The base class forgets its own data first, then the despatches go. The signal is sent even when
// there were none, so a page bound to the rows reads them again.
void IncomeViewModel::forgetCompanyData()
{
    InvoiceListViewModel::forgetCompanyData();
    m_despatches.clear();
    emit correlatedDespatchesChanged();
}

QCoro::Task<> IncomeViewModel::getOutgoingInvoices(bool loadMore)
{
    // Only a first load goes through readForChoice; a further page continues with the choice
    // already made.
    if (loadMore)
        return readOutgoingInvoices(true);
    return readForChoice([this] { return readOutgoingInvoices(false); });
}

QCoro::Task<> IncomeViewModel::readOutgoingInvoices(bool loadMore)
{
    // Without a company the list is emptied and the response check is not made either.
    if (!m_companies.currentCompanyId()) {
        setInvoices({});
        co_return;
    }
    QPointer<IncomeViewModel> self(this);
    // Awaited so that the list is asked for only once the check has ended, whether it worked or
    // not. It runs for further pages too.
    co_await checkInvoiceResponses();
    if (!self)
        co_return;
    // A preset span loads without the filter sheet's choices.
    if (dateFilter() != DateRangeFilterType::other)
        filter = IncomeListFilter();
    // Filled after the reset above, so under a preset these choices are all absent and only the
    // span narrows the list.
    InvoiceListQuery query;
    query.criteriaStr = filter.criteriaStr;
    query.scenario = filter.scenario;
    query.type = filter.type;
    query.status = filter.status;
    query.isMarketplaceInvoice = filter.isMarketplaceInvoice;
    setPaymentFlags(query, filter.paymentStatus);
    co_await loadPage(std::move(query), listStart(), listEnd(), loadMore);
    // Started without waiting, so the list's load does not last longer for it. Further pages skip
    // it, and a loadPage that throws never gets here.
    if (self && !loadMore)
        runInBackground(m_invoiceStore.getLastTransactions());
}

QCoro::Task<> IncomeViewModel::checkInvoiceResponses()
{
    // Without an activated provider registration no request is made, and the caller goes on at
    // once.
    if (!m_companies.hasInvoiceProviderRegistrationActivation())
        co_return;
    // The block covers both the period read and the check, so either may fail quietly. Exceptions
    // of other kinds still reach the caller.
    try {
        // A failed read of the periods never stops a load either.
        const std::optional<std::string> period = co_await m_companies.periodForRead(this);
        // The period is optional, so the check is sent even when periodForRead gives none.
        const api::InvoiceCheckCustomerResponsesDto body
            = api::InvoiceCheckCustomerResponsesDtoBuilder()
                  .setCompanyPeriodId(period)
                  .setCancelRejected(false)
                  .setCancelRejectedNote(std::string())
                  .build();
        co_await m_api.group<OutgoingInvoiceApi>().checkInvoiceResponses(body);
    } catch (const TransportError &) {
        // A failed check never stops a load.
    } catch (const RetryFailedError &) {
    }
}

QCoro::Task<> IncomeViewModel::refreshInvoice(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    QPointer<IncomeViewModel> self(this);
    // Only a row the list shows is fetched again; home's last invoices are read either way.
    if (!holds(*invoiceId)) {
        co_await m_invoiceStore.getLastTransactions();
        co_return;
    }
    const std::optional<api::InvoiceDto> fresh = co_await fetchInvoice(*invoiceId);
    if (!self || !fresh)
        co_return;
    co_await m_invoiceStore.getLastTransactions();
    // The wait for the last transactions is a second chance for the view model to go away, so it
    // is checked again before the row is replaced.
    if (self)
        putInPlace(*fresh);
}

QVariantList IncomeViewModel::despatchRows() const
{
    // The despatch list's own cards, with their status and invoiced marks.
    return despatchCardRows(m_despatches);
}

// Replaces the held despatches with those of the given ids and then opens their page. The ids are
// taken by value, so the coroutine owns them while it waits.
QCoro::Task<> IncomeViewModel::getCorrelatedDespatches(std::vector<std::string> despatchIds)
{
    QPointer<IncomeViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<DespatchQueryApi>().getDespatches(
        api::List<std::string>(std::move(despatchIds)), std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, true));
    if (!self)
        co_return;
    QList<api::DespatchDto> despatches;
    // An answer without data or items leaves the list empty, and the page still opens, with no
    // rows.
    if (answer.data && answer.data->items())
        for (const auto &despatch : *answer.data->items())
            despatches.append(despatch);
    // An equal answer sends no signal, so asking twice for the same despatches does not make the
    // page rebuild its rows.
    if (despatches != m_despatches) {
        m_despatches = std::move(despatches);
        emit correlatedDespatchesChanged();
    }
    // Comes last, so the page finds the new rows in place instead of those of the invoice looked
    // at before.
    m_navigator.pushNamed(QStringLiteral("/income-despatch"));
}

QCoro::Task<> IncomeViewModel::exportIncomeExcel()
{
    // One reading of the span serves both the request and saveExcel.
    const QDateTime start = listStart();
    const QDateTime end = listEnd();
    co_await saveExcel(
        m_api.group<OutgoingInvoiceApi>().exportInvoiceListFile(excelFilter(start, end)), "income",
        start, end);
}

QCoro::Task<>
IncomeViewModel::exportOutgoingDocumentsPdf(std::optional<api::InvoiceDto> firstInvoice,
                                            InvoiceIdList invoiceIds)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    const QDateTime start = listStart();
    const QDateTime end = listEnd();
    // Named after the list's span: prefix, start, end and category, joined by underscores, then
    // the extension. The purchase list's PDF uses the first invoice's issue date instead.
    const QString fileName = QString::fromUtf8(settings::documentFilePrefix) + u'_'
        + dateOnlyText(start) + u'_' + dateOnlyText(end) + u'_' + categoryPart(firstInvoice)
        + documentFileExtension(int(api::DocumentFileOutputTypes::Pdf));
    // The move of firstInvoice is left to this call because categoryPart still needed it for the
    // name.
    co_await savePdf(m_api.group<OutgoingInvoiceApi>().getOutgoingDocuments(
                         companyId, idListOf(invoiceIds), apiDate(start), apiDate(end),
                         api::DocumentFileOutputTypes::Pdf),
                     fileName, std::move(firstInvoice));
}

void IncomeViewModel::load(bool loadMore)
{
    // Here too the parameter hides the inherited method, so this is spelled out.
    if (loadMore)
        this->loadMore();
    else
        runAction(m_messages, getOutgoingInvoices(false));
}

void IncomeViewModel::exportExcel()
{
    // Export mode is left before the request starts, not when the file is ready, so a failed
    // export does not leave the list in it.
    setExportMode(false);
    runAction(m_messages, exportIncomeExcel());
}

QVariant IncomeViewModel::filterField(FilterField field) const
{
    // Reading here and writing below go through the same pair of helpers, so a field has to be
    // known to both.
    return invoicelist::read(filter, field);
}

void IncomeViewModel::setFilterField(FilterField field, const QVariant &value)
{
    invoicelist::write(filter, field, value);
}

} // namespace brantel
