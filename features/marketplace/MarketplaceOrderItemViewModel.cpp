#include "features/marketplace/MarketplaceOrderItemViewModel.h"

#include "api/rest/MarketplaceOrderItemApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

namespace brantel {

MarketplaceOrderItemViewModel::MarketplaceOrderItemViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    const CompanyStore &companies, InvoiceStore &invoices, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_invoices(invoices)
{
}

QCoro::Task<> MarketplaceOrderItemViewModel::openOrderDetail(api::MarketplaceOrderDto order)
{
    co_await loadOrderItems(std::move(order));
    closeTopModal(m_modals);
    if (m_order)
        m_navigator.pushNamed(QStringLiteral("/marketplace-order-detail"));
}

QCoro::Task<> MarketplaceOrderItemViewModel::loadOrderItems(api::MarketplaceOrderDto order)
{
    m_order = order;
    const std::optional<std::string> orderId = order.id();
    const std::optional<std::string> period = m_companies.currentCompanyPeriodId();
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<MarketplaceOrderItemApi>().getList(orderId, period)));
    m_items.clear();
    if (answer.data && answer.data->data()) {
        for (const auto &item : *answer.data->data())
            m_items.append(item);
    }
    emit marketplaceOrderItemListChanged();
    co_await loadOrderInvoice(order.invoiceId());
}

QCoro::Task<> MarketplaceOrderItemViewModel::loadOrderInvoice(std::optional<std::string> invoiceId)
{
    if (!invoiceId) {
        m_invoice.reset();
        co_return;
    }
    // The store shows a failed lookup and passes it on.
    m_invoice = co_await m_invoices.fetchInvoiceById(std::move(*invoiceId));
}

} // namespace brantel
