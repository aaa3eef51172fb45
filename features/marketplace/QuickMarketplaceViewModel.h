#pragma once

#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class KnownFolders;
class MarketplaceViewModel;
class MessageStore;
class ModalStack;
class Navigator;

struct QuickMarketplaceServices
{
    ApiClient &api;
    MessageStore &messages;
    ModalStack &modals;
    Navigator &navigator;
    CompanyStore &companies;
    MarketplaceViewModel &marketplaces;
};

// The open orders of the range that still need an invoice, as the home page's marketplace card
// leads to them: the user picks some or all and turns them into draft invoices in one request
// (a result sheet tells how each went) or exports their shipping templates as one PDF.
class QuickMarketplaceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int quickMarketplaceOrderCount READ quickMarketplaceOrderCount NOTIFY ordersChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY ordersChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)
    Q_PROPERTY(int selectedMarketplaceOrderCount READ selectedMarketplaceOrderCount NOTIFY
                   selectionChanged)
    Q_PROPERTY(bool isAllInvoicesSelected READ isAllInvoicesSelected NOTIFY selectionChanged)
    Q_PROPERTY(int dateRangeFilterType READ dateRangeFilterValue NOTIFY dateRangeChanged)
public:
    explicit QuickMarketplaceViewModel(QuickMarketplaceServices services,
                                       QObject *parent = nullptr);
    ~QuickMarketplaceViewModel() override;

    // Where exported files go; the system's folders unless a test hands in others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);
    // The home dashboard's reload, run beside the orders' after a multiple draft-invoice request.
    void setHomeReload(std::function<QCoro::Task<>()> reload) { m_homeReload = std::move(reload); }
    // The result sheet of a multiple draft-invoice request, given the result's map.
    void setResultSheet(QUrl sheet) { m_resultSheet = std::move(sheet); }

    RecordListModel *rows() { return &m_rows; }
    const QList<api::MarketplaceOrderDto> &quickMarketplaceOrders() const { return m_orders; }
    int quickMarketplaceOrderCount() const { return m_orderCount; }
    int loadedCount() const { return int(m_orders.size()); }
    const QList<api::MarketplaceOrderDto> &selectedMarketplaceOrders() const { return m_selected; }
    QStringList selectedIds() const;
    int selectedMarketplaceOrderCount() const { return int(m_selected.size()); }
    bool isAllInvoicesSelected() const
    {
        return selectedMarketplaceOrderCount() > 0
            && selectedMarketplaceOrderCount() == m_orderCount;
    }
    enums::DateRangeFilterType dateRangeFilterType() const { return m_dateRange; }
    int dateRangeFilterValue() const { return int(m_dateRange); }
    // An order of the list by its id.
    std::optional<api::MarketplaceOrderDto> orderOf(const QString &orderId) const;

    QCoro::Task<> getQuickMarketplaceOrders();
    // `form` is the page or sheet the user acts from (none: the view model): a write still
    // waiting for the period when it has gone sends nothing.
    QCoro::Task<> createDraftInvoice(std::string orderId, const QObject *form = nullptr);
    QCoro::Task<> createMultipleDraftInvoices(const QObject *form = nullptr);
    QCoro::Task<> exportMultipleShippingTemplates();

    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void changeDateRange(int type);
    // Picks the order or, when picked, unpicks it.
    Q_INVOKABLE void toggleOrderSelection(const QString &orderId);
    Q_INVOKABLE void draftInvoice(const QString &orderId, QObject *form = nullptr);
    // Asks first; a confirmed ask sends the picked orders in one request.
    Q_INVOKABLE void confirmMultipleDraftInvoices(QObject *form = nullptr);
    // The picked orders into draft invoices, one request while it runs (the confirmed ask).
    void draftSelectedInvoices(QObject *form = nullptr);
    Q_INVOKABLE void exportShippingTemplates();
    Q_INVOKABLE void openShippingTemplate(const QString &orderId);
    Q_INVOKABLE void reload();
    // The page reads the orders afresh when it opens: what home loaded may have been invoiced
    // since on another page.
    Q_INVOKABLE void pageOpened() { reload(); }

    // The company is left: its orders, their count and the picks go.
    void forgetCompanyData();

signals:
    void ordersChanged();
    void selectionChanged();
    void dateRangeChanged();

private:
    QCoro::Task<> readQuickMarketplaceOrders();
    void setSelected(QList<api::MarketplaceOrderDto> selected);
    // Orders a draft invoice was made of leave the list of open orders at once.
    void dropOrders(const std::function<bool(const api::MarketplaceOrderDto &)> &invoiced);

    QuickMarketplaceServices m_services;
    std::unique_ptr<KnownFolders> m_folders;
    std::function<QCoro::Task<>()> m_homeReload;
    QUrl m_resultSheet;
    QList<api::MarketplaceOrderDto> m_orders;
    int m_orderCount = 0;
    QList<api::MarketplaceOrderDto> m_selected;
    enums::DateRangeFilterType m_dateRange = enums::DateRangeFilterType::thisYear;
    // A read that fails puts the chip back on the range of the orders shown; only the latest
    // read's answer is shown.
    ShownChoice<enums::DateRangeFilterType> m_shownRange {enums::DateRangeFilterType::thisYear};
    quint64 m_reads = 0;
    RecordListModel m_rows;
    RecordRows<api::MarketplaceOrderDto> m_rowCache;
    ActionGate m_drafting;
    ActionGate m_batching;
};

} // namespace brantel
