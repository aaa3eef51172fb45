/*
 * Fills the list of incoming invoices, keeps single rows fresh and saves the list as Excel or PDF.
 * A first load runs from getIncomingInvoices through readForChoice to readIncomingInvoices, which
 * has the provider import done, settles the filter and hands a query to loadPage of the base
 * class; a further page skips the import. The public filter is shared state: the query and both
 * exports take their span from it through listStart and listEnd. The view model can be destroyed
 * while a coroutine waits, so a QPointer is checked before members are touched again.
 */
#include "features/finance/invoicelists/ExpenseViewModel.h"

#include "BuildSettings.h"
#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/finance/invoicelists/InvoiceListFilterFields.h"
#include "features/finance/invoicelists/ProviderInvoiceImport.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/format/ApiDates.h"

#include <QPointer>

namespace brantel {

ExpenseViewModel::ExpenseViewModel(const InvoiceListServices &services, QObject *parent)
    : InvoiceListViewModel(api::InvoiceDirection::Incoming, services, parent)
{
}

QCoro::Task<> ExpenseViewModel::getIncomingInvoices(bool silentImport, bool loadMore,
                                                    const QObject *form)
{
    // Further pages go straight to the read. Only a first load is handed to readForChoice, as a
    // callable, so the base class starts the read itself.
    if (loadMore)
        return readIncomingInvoices(silentImport, true, form);
    return readForChoice(
        [this, silentImport, form] { return readIncomingInvoices(silentImport, false, form); });
}

QCoro::Task<> ExpenseViewModel::readIncomingInvoices(bool silentImport, bool loadMore,
                                                     const QObject *form)
{
    // With no company chosen the list is emptied, so no rows of an earlier company stay on show,
    // and neither import nor query is sent.
    if (!m_companies.currentCompanyId()) {
        setInvoices({});
        co_return;
    }
    QPointer<ExpenseViewModel> self(this);
    if (!loadMore) {
        // The provider is asked for the span as the user gave it, not widened to whole days.
        const QDateTime start
            = filter.startDate.value_or(dateRangeStartDate(incomingDateFilter(), now()));
        // Each bound falls back on its own: with only a start given, the end comes from the
        // current range choice.
        const QDateTime end
            = filter.endDate.value_or(dateRangeEndDate(incomingDateFilter(), now()));
        co_await importProviderInvoices(m_api, m_messages, m_companies, start, end, silentImport,
                                        formOr(form, this));
        if (!self)
            co_return;
        // Only a span of the user's own keeps the filter sheet's choices. For a preset, the
        // criteria, status, type and payment choices are dropped together with the dates.
        if (incomingDateFilter() != DateRangeFilterType::other)
            filter = ExpenseListFilter();
    }
    // Built after the import's wait, so the query takes the filter as it stands then, not as it
    // was when the load began.
    InvoiceListQuery query;
    query.criteriaStr = filter.criteriaStr;
    query.type = filter.type;
    query.status = filter.status;
    setPaymentFlags(query, filter.paymentStatus);
    co_await loadPage(std::move(query), listStart(), listEnd(), loadMore);
}

QCoro::Task<> ExpenseViewModel::refreshIncomingInvoice(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    // An invoice the list does not hold costs no request.
    if (!holds(*invoiceId))
        co_return;
    QPointer<ExpenseViewModel> self(this);
    const std::optional<api::InvoiceDto> fresh = co_await fetchInvoice(*invoiceId);
    if (self && fresh)
        putInPlace(*fresh);
}

QCoro::Task<> ExpenseViewModel::importFromProvider(QDate start, QDate end, const QObject *form)
{
    // This has to come before the reload: under a preset, readIncomingInvoices would empty the
    // filter and lose the dates set below.
    setDateFilter(DateRangeFilterType::other);
    const QDateTime from = start.startOfDay();
    const QDateTime to = end.startOfDay();
    // With 5 to 10 March held and 1 to 7 March asked for, the start moves back to the 1st and the
    // end stays on the 10th. An absent bound is simply set.
    if (!filter.startDate || *filter.startDate > from)
        filter.startDate = from;
    if (!filter.endDate || *filter.endDate < to)
        filter.endDate = to;
    // Not silent, and asked for as a first load, because a further page would skip the import.
    co_await getIncomingInvoices(false, false, form);
}

QCoro::Task<> ExpenseViewModel::exportExpenseExcel()
{
    // Taken once, so the request and saveExcel get the same span.
    const QDateTime start = listStart();
    const QDateTime end = listEnd();
    co_await saveExcel(
        m_api.group<IncomingInvoiceApi>().exportInvoiceListFile(excelFilter(start, end)), "expense",
        start, end);
}

QCoro::Task<>
ExpenseViewModel::exportIncomingDocumentsPdf(std::optional<api::InvoiceDto> firstInvoice,
                                             InvoiceIdList invoiceIds)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // "2026-12-16 14:30:00.000Z" cleaned to "20261216_143000000Z".
    std::optional<QString> issued;
    if (firstInvoice && firstInvoice->issueDate())
        issued = QString::fromStdString(firstInvoice->issueDate()->toIso8601()).replace(u'T', u' ');
    const QString fileName = QString::fromUtf8(settings::documentFilePrefix)
        + sanitizeFileName(issued) + u'_' + categoryPart(firstInvoice)
        + documentFileExtension(int(api::DocumentFileOutputTypes::Pdf));
    // The file name above already used firstInvoice, so it can be moved away here.
    co_await savePdf(m_api.group<IncomingInvoiceApi>().getIncomingDocuments(
                         companyId, idListOf(invoiceIds), apiDate(listStart()), apiDate(listEnd()),
                         api::DocumentFileOutputTypes::Pdf),
                     fileName, std::move(firstInvoice));
}

void ExpenseViewModel::load(bool loadMore)
{
    // The parameter hides the method of the same name, hence the explicit this.
    if (loadMore)
        this->loadMore();
    else
        runAction(m_messages, loadThenUnmatched());
}

QCoro::Task<> ExpenseViewModel::loadThenUnmatched()
{
    QPointer<ExpenseViewModel> self(this);
    co_await getIncomingInvoices(true, false);
    // The matching pages show their own failures; the list does not.
    if (self && m_reloadUnmatched)
        runInBackground(m_reloadUnmatched());
}

void ExpenseViewModel::chooseDateRange(int type)
{
    // Set before the reload starts, since the read takes its span and its filter reset from this
    // choice.
    setDateFilter(DateRangeFilterType(type));
    runAction(m_messages, reloadThenTop());
}

// Unlike loadThenUnmatched, this waits for the unmatched items too, so the scroll comes after both
// reloads. If the invoice load throws, the exception leaves here and the list is not scrolled.
QCoro::Task<> ExpenseViewModel::reloadThenTop()
{
    QPointer<ExpenseViewModel> self(this);
    co_await getIncomingInvoices(true, false);
    if (!self)
        co_return;
    if (m_reloadUnmatched) {
        // The matching pages show their own failures; the list only stays where it is.
        try {
            co_await m_reloadUnmatched();
        } catch (const TransportError &) {
            co_return;
        } catch (const RetryFailedError &) {
            co_return;
        }
        // The second wait needs its own check, as the signal below is sent from this object.
        if (!self)
            co_return;
    }
    emit scrollToTop();
}

bool ExpenseViewModel::canImportFromProvider() const
{
    return m_companies.hasInvoiceProviderRegistrationActivation();
}

QVariant ExpenseViewModel::filterField(FilterField field) const
{
    return invoicelist::read(filter, field);
}

void ExpenseViewModel::setFilterField(FilterField field, const QVariant &value)
{
    invoicelist::write(filter, field, value);
}

void ExpenseViewModel::exportExcel()
{
    runAction(m_messages, exportExpenseExcel());
}

} // namespace brantel
