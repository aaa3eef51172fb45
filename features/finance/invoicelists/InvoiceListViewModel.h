#pragma once

#include "api/records/framework/ExportInvoiceListFilterDto.h"
#include "api/records/invoice/InvoiceDirection.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceStatuses.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/serialization/List.h"
#include "features/invoices/InvoiceSeams.h"
#include "net/RestCall.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class KnownFolders;
class MessageStore;
class Navigator;

// The services a sales or purchase list needs.
struct InvoiceListServices
{
    ApiClient &api;
    MessageStore &messages;
    Navigator &navigator;
    CompanyStore &companies;
    const AppSettingsStore &settings;
};

// What one list load asks for besides the company, the direction and the paging.
struct InvoiceListQuery
{
    std::optional<std::string> criteriaStr;
    std::optional<api::InvoiceScenarios> scenario;
    std::optional<api::InvoiceTypes> type;
    std::optional<api::InvoiceStatuses> status;
    std::optional<bool> isPaid;
    std::optional<bool> isUnpaid;
    std::optional<bool> isPartiallyPaid;
    std::optional<bool> isMarketplaceInvoice;
};

// The payment flags of a filter's payment status: only the one it names is sent.
template<typename Status>
void setPaymentFlags(InvoiceListQuery &query, std::optional<Status> status)
{
    if (!status)
        return;
    switch (*status) {
    case Status::paid:
        query.isPaid = true;
        break;
    case Status::unpaid:
        query.isUnpaid = true;
        break;
    case Status::partiallyPaid:
        query.isPartiallyPaid = true;
        break;
    }
}

// What a list's rows are read for: its date chip and its filter sheet (with the custom days),
// the filter empty for a preset range.
struct InvoiceListChoice
{
    DateRangeFilterType range = DateRangeFilterType::today;
    std::any filter;
};

// One direction's invoice list: the rows of a date range loaded page by page, newest issue date
// first, with the backend's count and grand total of every matching invoice, one row fetched
// again in place, and the list's exports. A failed load is shown and passed on, the rows kept;
// the chip and the filter go back to those of the rows kept, and so does the paging.
class InvoiceListViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int invoiceCount READ invoiceCount NOTIFY invoiceCountChanged)
    Q_PROPERTY(double invoiceTotal READ invoiceTotal NOTIFY invoiceTotalChanged)
    Q_PROPERTY(bool exportMode READ exportMode WRITE setExportMode NOTIFY exportModeChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY invoicesChanged)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int dateFilterType READ dateFilterType NOTIFY dateFilterChanged)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool anyPicked READ anyPicked NOTIFY selectionChanged)
    Q_PROPERTY(bool allPicked READ allPicked NOTIFY selectionChanged)
    // The filter sheet's fields, each written into the list's filter the moment it changes; an
    // absent choice is null. The scenario and the marketplace switch are the sales list's.
    Q_PROPERTY(QString filterSearch READ filterSearch WRITE setFilterSearch NOTIFY filterChanged)
    Q_PROPERTY(QVariant filterStatus READ filterStatus WRITE setFilterStatus NOTIFY filterChanged)
    Q_PROPERTY(QVariant filterType READ filterType WRITE setFilterType NOTIFY filterChanged)
    Q_PROPERTY(QVariant filterPaymentStatus READ filterPaymentStatus WRITE setFilterPaymentStatus
                   NOTIFY filterChanged)
    Q_PROPERTY(
        QVariant filterScenario READ filterScenario WRITE setFilterScenario NOTIFY filterChanged)
    Q_PROPERTY(bool filterMarketplace READ filterMarketplace WRITE setFilterMarketplace NOTIFY
                   filterChanged)
    // The date texts the filter sheet opens with.
    Q_PROPERTY(QString filterStartText READ startText NOTIFY dateFilterChanged)
    Q_PROPERTY(QString filterEndText READ endText NOTIFY dateFilterChanged)
public:
    ~InvoiceListViewModel() override;

    const QList<api::InvoiceDto> &invoices() const { return m_invoices; }
    int invoiceCount() const { return m_count; }
    double invoiceTotal() const { return m_total; }
    bool exportMode() const { return m_exportMode; }
    DateRangeFilterType dateFilter() const { return m_dateFilter; }
    int loadedCount() const { return int(m_invoices.size()); }
    RecordListModel *rows() { return &m_rows; }
    int dateFilterType() const { return int(m_dateFilter); }
    api::InvoiceDirection direction() const { return m_direction; }

    // Export mode's picking. The figure is the picked rows, or with select-all ticked every
    // invoice of the span less the loaded ones that cannot be exported.
    const QStringList &pickedIds() const { return m_picked; }
    bool isAllSelected() const { return m_allSelected; }
    int pickedCount() const;
    bool anyPicked() const { return !m_picked.isEmpty(); }
    // The select-all box: ticked once every exportable loaded row is picked.
    bool allPicked() const;

    void setInvoices(QList<api::InvoiceDto> list);
    // A write the backend took deleted the invoice or changed it: its row leaves the list (the
    // count one less) or reads as the write left it at once, before any reload.
    void showInvoiceWritten(const std::string &invoiceId, const InvoiceRowWrite &written);
    void setInvoiceCount(int count);
    void setInvoiceTotal(double total);
    void setExportMode(bool on);
    void setDateFilter(DateRangeFilterType type);

    // Leaving the page: the selection mode ends and the next load starts at the first page.
    Q_INVOKABLE void pageClosed();

    // The page's actions; each starts its work without waiting, failures are shown.
    Q_INVOKABLE virtual void load(bool loadMore = false) = 0;
    // At the end of the list: the next page, unless every invoice is in or one is on its way.
    Q_INVOKABLE void loadMore();
    // A card's tap: picks it in export mode, else opens its action sheet.
    Q_INVOKABLE void tapInvoice(const QString &invoiceId);
    // Picks or unpicks one invoice; one that cannot be exported says so and stays out.
    Q_INVOKABLE void togglePick(const QString &invoiceId);
    Q_INVOKABLE void setAllPicked(bool on);
    Q_INVOKABLE void enterExportMode();
    Q_INVOKABLE void leaveExportMode();
    // The export button in export mode: the picked invoices (or the whole span) as one PDF,
    // then back to browsing.
    Q_INVOKABLE void exportPicked();
    // The date chip: a preset, or today when the chosen range is removed.
    Q_INVOKABLE virtual void chooseDateRange(int type);
    Q_INVOKABLE void newInvoice();

    // The filter sheet's "apply" with the two date texts.
    Q_INVOKABLE void applyFilter(const QString &startText, const QString &endText);
    Q_INVOKABLE QVariantList statusOptions() const;
    Q_INVOKABLE QVariantList typeOptions() const;
    Q_INVOKABLE QVariantList scenarioOptions() const;

    // What the page reaches in other features: the invoice's action sheet and a new invoice.
    void setActionSheet(std::function<void(const api::InvoiceDto &)> show)
    {
        m_showActionSheet = std::move(show);
    }
    void setNewInvoice(std::function<void()> open) { m_newInvoice = std::move(open); }

    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    enum class FilterField { search, status, type, paymentStatus, scenario, marketplace };
    QString filterSearch() const { return filterField(FilterField::search).toString(); }
    QVariant filterStatus() const { return filterField(FilterField::status); }
    QVariant filterType() const { return filterField(FilterField::type); }
    QVariant filterPaymentStatus() const { return filterField(FilterField::paymentStatus); }
    QVariant filterScenario() const { return filterField(FilterField::scenario); }
    bool filterMarketplace() const { return filterField(FilterField::marketplace).toBool(); }
    // An empty search is no search.
    void setFilterSearch(const QString &text) { writeFilter(FilterField::search, text); }
    void setFilterStatus(const QVariant &value) { writeFilter(FilterField::status, value); }
    void setFilterType(const QVariant &value) { writeFilter(FilterField::type, value); }
    void setFilterPaymentStatus(const QVariant &value)
    {
        writeFilter(FilterField::paymentStatus, value);
    }
    void setFilterScenario(const QVariant &value) { writeFilter(FilterField::scenario, value); }
    // Switched off, the sales list asks for the invoices not made from marketplace orders.
    void setFilterMarketplace(bool on) { writeFilter(FilterField::marketplace, on); }
    QString startText() const;
    QString endText() const;

    PaginationHelper<api::InvoiceDto> pager;
    // The clock the date ranges are taken from; tests set it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

signals:
    void invoicesChanged();
    void invoiceCountChanged();
    void invoiceTotalChanged();
    void exportModeChanged();
    void dateFilterChanged();
    void filterChanged();
    void selectionChanged();
    // After a new range is chosen: the list goes back to its first row.
    void scrollToTop();

protected:
    InvoiceListViewModel(api::InvoiceDirection direction, const InvoiceListServices &services,
                         QObject *parent);

    // The span of the list and its exports in local time: the filter's own days from 00:00:00
    // to 23:59:59, else the preset's. Requests send them through apiDate.
    QDateTime rangeStart(const std::optional<QDateTime> &filterStart) const;
    QDateTime rangeEnd(const std::optional<QDateTime> &filterEnd) const;

    // What the workbook export of the span sends: the company and the span, nothing else.
    api::ExportInvoiceListFilterDto excelFilter(const QDateTime &start, const QDateTime &end) const;
    // The sender's category of the first invoice as it names a PDF: cleaned, "null" without one.
    static QString categoryPart(const std::optional<api::InvoiceDto> &firstInvoice);
    static std::optional<api::List<std::string>>
    idListOf(const std::optional<std::vector<std::string>> &ids);

    // The custom days of the filter sheet, the span's PDF export limit in whole days, and the
    // bodies the shared steps run.
    virtual std::optional<QDateTime> customStart() const = 0;
    virtual std::optional<QDateTime> customEnd() const = 0;
    virtual int wholeSpanDayLimit() const = 0;
    virtual QCoro::Task<> reload(bool loadMore) = 0;
    virtual QCoro::Task<> exportPdf(std::optional<api::InvoiceDto> firstInvoice,
                                    std::optional<std::vector<std::string>> invoiceIds)
        = 0;
    virtual void setCustomDates(std::optional<QDateTime> start, std::optional<QDateTime> end) = 0;
    // The filter sheet's fields in the list's own filter; a field the filter lacks reads null
    // and ignores what is written.
    virtual QVariant filterField(FilterField field) const = 0;
    virtual void setFilterField(FilterField field, const QVariant &value) = 0;
    // The filter sheet's whole filter, as a read takes it and as a failed read puts it back.
    virtual std::any heldFilter() const = 0;
    virtual void putFilter(const std::any &filter) = 0;

    // A read of the first page for the chip and filter held now (taken before `read` starts);
    // failed while no later one began, the chip, the filter and the paging go back to those of
    // the rows shown.
    QCoro::Task<> readForChoice(const std::function<QCoro::Task<>()> &read);

    // Loads the first or the next page of the span.
    QCoro::Task<> loadPage(InvoiceListQuery query, QDateTime start, QDateTime end, bool loadMore);
    // The invoice fetched again, put in place of its row when the list holds it; none when the
    // answer has no invoice. A failure is passed on without a message.
    QCoro::Task<std::optional<api::InvoiceDto>> fetchInvoice(std::string invoiceId);
    void putInPlace(const api::InvoiceDto &fresh);
    bool holds(const std::string &invoiceId) const;
    // The workbook of the span saved into the Downloads folder under the translated title.
    QCoro::Task<> saveExcel(QCoro::Task<RestResponse<QByteArray>> request, const char *titleKey,
                            QDateTime start, QDateTime end);
    // The documents' PDF saved into the Downloads folder and opened in the viewer; an empty
    // answer saves and opens nothing.
    QCoro::Task<> savePdf(QCoro::Task<RestResponse<QByteArray>> request, QString fileName,
                          std::optional<api::InvoiceDto> firstInvoice);

    ApiClient &m_api;
    MessageStore &m_messages;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    // Another company became current: nothing of the last one stays shown.
    virtual void forgetCompanyData();

private:
    void writeFilter(FilterField field, const QVariant &value)
    {
        setFilterField(field, value);
        emit filterChanged();
    }
    void showRows();
    // An answer's page: a load-more's goes after the rows shown, else it is the whole list.
    void takePage(bool loadMore, const QList<api::InvoiceDto> &items);
    // Shows the rows of a page put after the invoices shown.
    void appendRows(const QList<api::InvoiceDto> &page);
    QVariantMap pickedRow(QVariantMap row) const;

    api::InvoiceDirection m_direction;
    RecordListModel m_rows;
    RecordRows<api::InvoiceDto> m_rowCache;
    QStringList m_picked;
    bool m_allSelected = false;
    ListPager m_nextPages;
    ShownChoice<InvoiceListChoice> m_choice {InvoiceListChoice()};
    std::function<void(const api::InvoiceDto &)> m_showActionSheet;
    std::function<void()> m_newInvoice;
    std::unique_ptr<KnownFolders> m_folders;
    QList<api::InvoiceDto> m_invoices;
    int m_count = 0;
    double m_total = 0;
    bool m_exportMode = false;
    DateRangeFilterType m_dateFilter = DateRangeFilterType::today;
};

// The invoice ids a PDF export is limited to; none exports the whole span.
using InvoiceIdList = std::optional<std::vector<std::string>>;

} // namespace brantel
