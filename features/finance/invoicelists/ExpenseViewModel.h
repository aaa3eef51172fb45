#pragma once

#include "features/finance/invoicelists/InvoiceListViewModel.h"

namespace brantel {

// What the purchase list's filter sheet holds; all absent at first.
struct ExpenseListFilter
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<std::string> criteriaStr;
    std::optional<api::InvoiceStatuses> status;
    std::optional<api::InvoiceTypes> type;
    std::optional<ExpensePaymentStatuses> paymentStatus;
};

// The purchase list: the company's incoming invoices of a span. A first load has the backend
// import the span's invoices from the provider before it asks for the list.
class ExpenseViewModel final : public InvoiceListViewModel
{
    Q_OBJECT
public:
    explicit ExpenseViewModel(const InvoiceListServices &services, QObject *parent = nullptr);

    const QList<api::InvoiceDto> &incomingFilteredInvoices() const { return invoices(); }
    int incomingInvoiceCount() const { return invoiceCount(); }
    double incomingInvoiceTotal() const { return invoiceTotal(); }
    DateRangeFilterType incomingDateFilter() const { return dateFilter(); }

    ExpenseListFilter filter;

    // `form` is what an asked import waits on for the period (none: the view model).
    QCoro::Task<> getIncomingInvoices(bool silentImport = true, bool loadMore = false,
                                      const QObject *form = nullptr);
    QCoro::Task<> refreshIncomingInvoice(std::optional<std::string> invoiceId);
    // The import dialog's days: the list goes to a span of its own, widened (never narrowed) to
    // cover them from the first day's start to the last day's start, then the provider's
    // invoices of the span are imported and the list reloaded.
    QCoro::Task<> importFromProvider(QDate start, QDate end, const QObject *form = nullptr);
    QCoro::Task<> exportIncomingDocumentsPdf(std::optional<api::InvoiceDto> firstInvoice,
                                             InvoiceIdList invoiceIds = std::nullopt);
    QCoro::Task<> exportExpenseExcel();

    QDateTime listStart() const { return rangeStart(filter.startDate); }
    QDateTime listEnd() const { return rangeEnd(filter.endDate); }

    // The page's actions, started without waiting; failures are shown. A first load also
    // reloads the unmatched purchase items.
    Q_INVOKABLE void load(bool loadMore = false) override;
    Q_INVOKABLE void exportExcel();
    // The provider import sheet can be offered only with the provider registration activated.
    Q_INVOKABLE bool canImportFromProvider() const;
    // The range chip: the invoices, then the unmatched items, reloaded before the list goes
    // back to its top; a failed reload ends it there.
    Q_INVOKABLE void chooseDateRange(int type) override;

    // The unmatched items' reload of the matching pages, which follow this list.
    void setUnmatchedReload(std::function<QCoro::Task<>()> reload)
    {
        m_reloadUnmatched = std::move(reload);
    }

protected:
    std::optional<QDateTime> customStart() const override { return filter.startDate; }
    std::optional<QDateTime> customEnd() const override { return filter.endDate; }
    QVariant filterField(FilterField field) const override;
    void setFilterField(FilterField field, const QVariant &value) override;
    std::any heldFilter() const override
    {
        return dateFilter() == DateRangeFilterType::other ? filter : ExpenseListFilter();
    }
    void putFilter(const std::any &held) override
    {
        filter = std::any_cast<ExpenseListFilter>(held);
    }
    int wholeSpanDayLimit() const override { return 30; }
    QCoro::Task<> reload(bool loadMore) override { return getIncomingInvoices(true, loadMore); }
    QCoro::Task<> exportPdf(std::optional<api::InvoiceDto> firstInvoice,
                            std::optional<std::vector<std::string>> invoiceIds) override
    {
        return exportIncomingDocumentsPdf(std::move(firstInvoice), std::move(invoiceIds));
    }
    void setCustomDates(std::optional<QDateTime> start, std::optional<QDateTime> end) override
    {
        filter.startDate = std::move(start);
        filter.endDate = std::move(end);
    }

private:
    QCoro::Task<> readIncomingInvoices(bool silentImport, bool loadMore, const QObject *form);
    QCoro::Task<> loadThenUnmatched();
    QCoro::Task<> reloadThenTop();

    std::function<QCoro::Task<>()> m_reloadUnmatched;
};

} // namespace brantel
