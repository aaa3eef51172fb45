#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "api/records/marketplace/MarketplaceOrderItemDto.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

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
public:
    MarketplaceOrderItemViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                  Navigator &navigator, const CompanyStore &companies,
                                  InvoiceStore &invoices, QObject *parent = nullptr);

    const std::optional<api::MarketplaceOrderDto> &selectedOrder() const { return m_order; }
    const std::optional<api::InvoiceDto> &selectedOrderInvoice() const { return m_invoice; }
    const QList<api::MarketplaceOrderItemDto> &marketplaceOrderItemList() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }

    // Loads the order's items and invoice, closes the order's options sheet and opens the
    // detail page; a failed load opens nothing.
    QCoro::Task<> openOrderDetail(api::MarketplaceOrderDto order);
    QCoro::Task<> loadOrderItems(api::MarketplaceOrderDto order);
    QCoro::Task<> loadOrderInvoice(std::optional<std::string> invoiceId);

signals:
    void marketplaceOrderItemListChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    InvoiceStore &m_invoices;
    std::optional<api::MarketplaceOrderDto> m_order;
    std::optional<api::InvoiceDto> m_invoice;
    QList<api::MarketplaceOrderItemDto> m_items;
};

} // namespace brantel
