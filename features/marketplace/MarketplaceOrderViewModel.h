#pragma once

#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class InvoiceStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class Navigator;

// The order list's filter; replaced whole when cleared.
struct MarketplaceOrderFilter
{
    std::optional<QDateTime> beginDate;
    std::optional<QDateTime> endDate;
    std::optional<std::string> searchText;
    bool isInvoiced = true;
    bool isNotInvoiced = true;
    std::optional<bool> invoicedByTheProvider;
    std::vector<api::MarketplaceTypes> marketplaceTypes {api::MarketplaceTypes::Trendyol,
                                                         api::MarketplaceTypes::HepsiBurada};
};

// The imported marketplace orders, a page of 20 at a time, with their filter, the selection of
// the shipping-template export, and the order actions: a draft invoice from an order, and the
// mark (or its revert) that the marketplace invoiced it.
class MarketplaceOrderViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int orderCount READ orderCount NOTIFY ordersChanged)
    Q_PROPERTY(double orderTotalPrice READ orderTotalPrice NOTIFY ordersChanged)
    Q_PROPERTY(bool exportMode READ exportMode NOTIFY exportModeChanged)
    Q_PROPERTY(bool isAllSelectedForExport READ isAllSelectedForExport NOTIFY selectionChanged)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QStringList selectedIds READ additionalDocRefList NOTIFY selectionChanged)
    // The counter's figure before the slash in export mode.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // Select-all is ticked: every selectable order is selected, and at least one.
    Q_PROPERTY(bool allTicked READ allTicked NOTIFY selectionChanged)
    Q_PROPERTY(int marketplaceDateFilter READ dateFilterValue NOTIFY filterChanged)
    // The filter as its sheet shows and edits it.
    Q_PROPERTY(QString filterSearchText READ filterSearchText NOTIFY filterChanged)
    Q_PROPERTY(bool filterTrendyol READ filterTrendyol NOTIFY filterChanged)
    Q_PROPERTY(bool filterHepsiBurada READ filterHepsiBurada NOTIFY filterChanged)
    Q_PROPERTY(bool filterInvoiced READ filterInvoiced NOTIFY filterChanged)
    Q_PROPERTY(bool filterNotInvoiced READ filterNotInvoiced NOTIFY filterChanged)
    Q_PROPERTY(bool filterByProvider READ filterByProvider NOTIFY filterChanged)
    // "yyyy-MM-dd" of the range the filter sheet opens with.
    Q_PROPERTY(QString filterStartText READ filterStartText NOTIFY filterChanged)
    Q_PROPERTY(QString filterEndText READ filterEndText NOTIFY filterChanged)
public:
    MarketplaceOrderViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                              Navigator &navigator, CompanyStore &companies,
                              QObject *parent = nullptr);
    ~MarketplaceOrderViewModel() override;

    // Where exported files go; the system's folders unless a test hands in others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    const QList<api::MarketplaceOrderDto> &marketplaceOrderList() const { return m_orders; }
    int orderCount() const { return m_orderCount; }
    double orderTotalPrice() const { return m_orderTotalPrice; }
    bool exportMode() const { return m_exportMode; }
    const QStringList &additionalDocRefList() const { return m_selected; }
    // Every loaded order that is not cancelled is selected.
    bool isAllSelectedForExport() const;
    MarketplaceOrderFilter &orderFilter() { return m_filter; }
    enums::DateRangeFilterType marketplaceDateFilter() const { return m_dateFilter; }
    void setMarketplaceDateFilter(enums::DateRangeFilterType filter);
    RecordListModel *rows() { return &m_rows; }
    int selectedCount() const;
    bool allTicked() const;
    int dateFilterValue() const { return int(m_dateFilter); }
    QString filterSearchText() const;
    bool filterTrendyol() const;
    bool filterHepsiBurada() const;
    bool filterInvoiced() const { return m_filter.isInvoiced; }
    bool filterNotInvoiced() const { return m_filter.isNotInvoiced; }
    bool filterByProvider() const { return m_filter.invoicedByTheProvider.value_or(false); }
    QString filterStartText() const;
    QString filterEndText() const;

    // Where an order's invoice is read and shown from.
    void setInvoiceStore(InvoiceStore &invoices) { m_invoices = &invoices; }
    // The import sheet's run over every connection (the feature hands it in).
    void setImportRun(std::function<QCoro::Task<>(QDateTime, QDateTime)> run)
    {
        m_importRun = std::move(run);
    }
    // The filter sheet's apply: the sheet's own dates (none when empty or not a date).
    QCoro::Task<> applyFilter(QString startText, QString endText);
    // `form` is the sheet the import was asked from (none: the view model).
    QCoro::Task<> importOrders(QString startText, QString endText, const QObject *form = nullptr);
    // An invoice made from an order: its PDF in the viewer, or its preview to share.
    QCoro::Task<> showOrderInvoice(std::optional<std::string> invoiceId);

    QCoro::Task<> getOrders(bool loadMore = false);
    QCoro::Task<> setInvoicedByProvider(std::string orderId);
    QCoro::Task<> createDraftInvoice(std::string orderId, const QObject *form = nullptr);
    // One PDF of the selected orders' shipping templates (the whole range when every order is
    // selected), saved in Downloads and opened in the viewer; ends export mode.
    QCoro::Task<> exportMultipleShippingTemplates();

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload() { loadPage(false); }
    Q_INVOKABLE void loadMore() { loadPage(true); }
    Q_INVOKABLE void enterExportMode();
    Q_INVOKABLE void toggleSelected(const QString &orderId, bool selected);
    Q_INVOKABLE void markInvoicedByProvider(const QString &orderId);
    // `form` is the sheet the user acts from: a write that waits for the period ends with it.
    Q_INVOKABLE void draftInvoice(const QString &orderId, QObject *form = nullptr);
    Q_INVOKABLE void exportShippingTemplates();
    // Export mode's selection: removing the last one leaves export mode.
    Q_INVOKABLE void toggleOrderSelection(const QString &orderId);
    Q_INVOKABLE void toggleSelectAllForExport();
    Q_INVOKABLE void leaveExportMode();
    Q_INVOKABLE void chooseDateRange(int type);
    // Back to this year and a new filter.
    Q_INVOKABLE void clearFilter();
    Q_INVOKABLE void setFilterSearchText(const QString &text);
    // Whether the orders of that marketplace are listed.
    Q_INVOKABLE void setFilterTrendyol(bool included);
    Q_INVOKABLE void setFilterHepsiBurada(bool included);
    Q_INVOKABLE void setFilterInvoiced(bool value);
    Q_INVOKABLE void setFilterNotInvoiced(bool value);
    Q_INVOKABLE void setFilterByProvider(bool value);
    Q_INVOKABLE void applyFilterSheet(const QString &startText, const QString &endText);
    Q_INVOKABLE void importSheet(const QString &startText, const QString &endText,
                                 QObject *form = nullptr);
    Q_INVOKABLE void previewInvoice(const QString &orderId);
    Q_INVOKABLE void openShippingTemplate(const QString &orderId);
    // Asks first; a confirmed ask makes the draft invoice.
    Q_INVOKABLE void confirmDraftInvoice(const QString &orderId, QObject *form = nullptr);

    // The company is left: its orders, their count and total and the picks go; the filter stays.
    void forgetCompanyData();

signals:
    void ordersChanged();
    void exportModeChanged();
    void selectionChanged();
    void filterChanged();

private:
    // What the orders are read for: the date chip and the filter sheet with the search.
    struct Choice
    {
        enums::DateRangeFilterType range = enums::DateRangeFilterType::thisYear;
        MarketplaceOrderFilter filter;
    };
    QCoro::Task<> readOrders(bool loadMore);
    void setFilterType(api::MarketplaceTypes marketplace, bool included);
    void loadPage(bool more);
    const api::MarketplaceOrderDto *orderOf(const QString &orderId) const;
    void setExportMode(bool value);
    // The range the list asks for: the filter's own dates, else the date filter's.
    QDateTime rangeBegin() const;
    QDateTime rangeEnd() const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    std::unique_ptr<KnownFolders> m_folders;
    QList<api::MarketplaceOrderDto> m_orders;
    int m_orderCount = 0;
    double m_orderTotalPrice = 0;
    enums::DateRangeFilterType m_dateFilter = enums::DateRangeFilterType::thisYear;
    bool m_exportMode = false;
    QStringList m_selected;
    PaginationHelper<api::MarketplaceOrderDto> m_pager;
    MarketplaceOrderFilter m_filter;
    // A first page for the chip or the sheet that fails puts them, and the paging, back on those
    // of the rows shown. A failed search keeps what was searched: the end of the list asks its
    // first page in place of the rows shown.
    ShownChoice<Choice> m_shownChoice {Choice()};
    RecordListModel m_rows;
    RecordRows<api::MarketplaceOrderDto> m_rowCache;
    std::function<QCoro::Task<>(QDateTime, QDateTime)> m_importRun;
    InvoiceStore *m_invoices = nullptr;
    ListPager m_nextPages;
    // A write the backend took shows on its row at once.
    void markOrder(const std::string &orderId,
                   const std::function<void(api::MarketplaceOrderDtoBuilder &)> &change);

    ActionGate m_marking;
    ActionGate m_drafting;
};

// A "yyyy-MM-dd" text as that day at 00:00 local time; none when empty or not a date.
std::optional<QDateTime> dayFromText(const QString &text);

} // namespace brantel
