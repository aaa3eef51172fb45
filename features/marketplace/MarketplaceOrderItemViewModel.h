#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/marketplace/CompanyMarketplaceDto.h"
#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "api/records/marketplace/MarketplaceOrderItemDto.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/serialization/List.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class Navigator;

// One order for its detail page: the order, its item lines and the invoice made from it.
class MarketplaceOrderItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int itemCount READ itemCount NOTIFY marketplaceOrderItemListChanged)
    Q_PROPERTY(QVariantMap order READ orderDetail NOTIFY marketplaceOrderItemListChanged)
    Q_PROPERTY(QVariantList itemRows READ itemRows NOTIFY marketplaceOrderItemListChanged)
public:
    // What the detail page reads of the other marketplace pieces: an order shown by a list,
    // the listed connections and the measurement units.
    struct Sources
    {
        std::function<std::optional<api::MarketplaceOrderDto>(const QString &id)> order;
        std::function<api::List<api::CompanyMarketplaceDto>()> connections;
        std::function<api::List<api::MeasurementUnitModel>()> units;
    };

    MarketplaceOrderItemViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                  Navigator &navigator, CompanyStore &companies,
                                  InvoiceStore &invoices, QObject *parent = nullptr);

    const std::optional<api::MarketplaceOrderDto> &selectedOrder() const { return m_order; }
    const std::optional<api::InvoiceDto> &selectedOrderInvoice() const { return m_invoice; }
    const QList<api::MarketplaceOrderItemDto> &marketplaceOrderItemList() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }
    void setSources(Sources sources) { m_sources = std::move(sources); }
    QVariantMap orderDetail() const;
    QVariantList itemRows() const;

    // Loads the order's items and invoice, closes the order's options sheet and opens the
    // detail page; a failed load opens nothing.
    QCoro::Task<> openOrderDetail(api::MarketplaceOrderDto order);
    QCoro::Task<> loadOrderItems(api::MarketplaceOrderDto order);
    QCoro::Task<> loadOrderInvoice(std::optional<std::string> invoiceId);

    // The order of a list row by its id; started without waiting, failures are shown.
    Q_INVOKABLE void openOrder(const QString &orderId);
    // The customer's tax or identity number to the clipboard; nothing without one.
    Q_INVOKABLE void copyIdentityNumber();

    // The company is left: the order, its items and its invoice go.
    void forgetCompanyData();

signals:
    void marketplaceOrderItemListChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    InvoiceStore &m_invoices;
    std::optional<api::MarketplaceOrderDto> m_order;
    std::optional<api::InvoiceDto> m_invoice;
    QList<api::MarketplaceOrderItemDto> m_items;
    Sources m_sources;
};

} // namespace brantel
