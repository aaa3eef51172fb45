#pragma once

#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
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
public:
    MarketplaceOrderViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                              Navigator &navigator, const CompanyStore &companies,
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
    void setMarketplaceDateFilter(enums::DateRangeFilterType filter) { m_dateFilter = filter; }

    QCoro::Task<> getOrders(bool loadMore = false);
    QCoro::Task<> setInvoicedByProvider(std::string orderId);
    QCoro::Task<> createDraftInvoice(std::string orderId);
    // One PDF of the selected orders' shipping templates (the whole range when every order is
    // selected), saved in Downloads and opened in the viewer; ends export mode.
    QCoro::Task<> exportMultipleShippingTemplates();

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload() { loadPage(false); }
    Q_INVOKABLE void loadMore() { loadPage(true); }
    Q_INVOKABLE void enterExportMode();
    Q_INVOKABLE void toggleSelected(const QString &orderId, bool selected);
    Q_INVOKABLE void markInvoicedByProvider(const QString &orderId);
    Q_INVOKABLE void draftInvoice(const QString &orderId);
    Q_INVOKABLE void exportShippingTemplates();

signals:
    void ordersChanged();
    void exportModeChanged();
    void selectionChanged();

private:
    void loadPage(bool more);
    void setExportMode(bool value);
    // The range the list asks for: the filter's own dates, else the date filter's.
    QDateTime rangeBegin() const;
    QDateTime rangeEnd() const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    std::unique_ptr<KnownFolders> m_folders;
    QList<api::MarketplaceOrderDto> m_orders;
    int m_orderCount = 0;
    double m_orderTotalPrice = 0;
    enums::DateRangeFilterType m_dateFilter = enums::DateRangeFilterType::thisYear;
    bool m_exportMode = false;
    QStringList m_selected;
    PaginationHelper<api::MarketplaceOrderDto> m_pager;
    MarketplaceOrderFilter m_filter;
};

} // namespace brantel
