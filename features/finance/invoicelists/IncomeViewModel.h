#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "features/finance/invoicelists/InvoiceListViewModel.h"

namespace brantel {

class InvoiceStore;

// What the sales list's filter sheet holds; all absent at first.
struct IncomeListFilter
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<std::string> criteriaStr;
    std::optional<api::InvoiceScenarios> scenario;
    std::optional<api::InvoiceStatuses> status;
    std::optional<api::InvoiceTypes> type;
    std::optional<IncomePaymentStatuses> paymentStatus;
    std::optional<bool> isMarketplaceInvoice;
};

// The sales list: the company's outgoing invoices of a span. Every load first has the backend
// check the receivers' answers to the period's invoices; a first load then refreshes home's
// last invoices. It also opens the despatch notes an invoice was made from.
class IncomeViewModel final : public InvoiceListViewModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList despatchRows READ despatchRows NOTIFY correlatedDespatchesChanged)
public:
    IncomeViewModel(const InvoiceListServices &services, InvoiceStore &invoices,
                    QObject *parent = nullptr);

    const QList<api::InvoiceDto> &outgoingFilteredInvoices() const { return invoices(); }
    int outgoingInvoiceCount() const { return invoiceCount(); }
    double outgoingInvoiceTotal() const { return invoiceTotal(); }
    DateRangeFilterType outgoingDateFilter() const { return dateFilter(); }
    const QList<api::DespatchDto> &correlatedDespatches() const { return m_despatches; }
    // The despatch notes as their read-only cards show them.
    QVariantList despatchRows() const;

    IncomeListFilter filter;

    QCoro::Task<> getOutgoingInvoices(bool loadMore = false);
    QCoro::Task<> getCorrelatedDespatches(std::vector<std::string> despatchIds);
    QCoro::Task<> refreshInvoice(std::optional<std::string> invoiceId);
    // Only with the provider's registration activated; never fails.
    QCoro::Task<> checkInvoiceResponses();
    QCoro::Task<> exportOutgoingDocumentsPdf(std::optional<api::InvoiceDto> firstInvoice,
                                             InvoiceIdList invoiceIds = std::nullopt);
    QCoro::Task<> exportIncomeExcel();

    QDateTime listStart() const { return rangeStart(filter.startDate); }
    QDateTime listEnd() const { return rangeEnd(filter.endDate); }

    // The page's actions, started without waiting; failures are shown.
    Q_INVOKABLE void load(bool loadMore = false) override;
    // The export sheet's workbook; browsing follows.
    Q_INVOKABLE void exportExcel();

signals:
    void correlatedDespatchesChanged();

protected:
    std::optional<QDateTime> customStart() const override { return filter.startDate; }
    std::optional<QDateTime> customEnd() const override { return filter.endDate; }
    QVariant filterField(FilterField field) const override;
    void setFilterField(FilterField field, const QVariant &value) override;
    std::any heldFilter() const override
    {
        return dateFilter() == DateRangeFilterType::other ? filter : IncomeListFilter();
    }
    void putFilter(const std::any &held) override
    {
        filter = std::any_cast<IncomeListFilter>(held);
    }
    int wholeSpanDayLimit() const override { return 31; }
    QCoro::Task<> reload(bool loadMore) override { return getOutgoingInvoices(loadMore); }
    QCoro::Task<> exportPdf(std::optional<api::InvoiceDto> firstInvoice,
                            std::optional<std::vector<std::string>> invoiceIds) override
    {
        return exportOutgoingDocumentsPdf(std::move(firstInvoice), std::move(invoiceIds));
    }
    void setCustomDates(std::optional<QDateTime> start, std::optional<QDateTime> end) override
    {
        filter.startDate = std::move(start);
        filter.endDate = std::move(end);
    }

    // The despatches of the last company's invoice go with its rows.
    void forgetCompanyData() override;

private:
    QCoro::Task<> readOutgoingInvoices(bool loadMore);

    InvoiceStore &m_invoiceStore;
    QList<api::DespatchDto> m_despatches;
};

} // namespace brantel
