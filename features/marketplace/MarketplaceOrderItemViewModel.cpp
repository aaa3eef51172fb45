/*
 * Holds the one order shown on the detail page and fills it in steps: the order itself, then its
 * item lines, then its invoice. Opening an order runs these loads and goes to the page only after
 * they succeed. The page reads maps and rows built on demand from this state and from the sources
 * set from outside, and a single signal tells it to read them again.
 */
#include "features/marketplace/MarketplaceOrderItemViewModel.h"

#include "api/rest/MarketplaceOrderItemApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/marketplace/MarketplaceRows.h"
#include "net/ApiClient.h"
#include "platform/Clipboard.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

namespace brantel {

// The services are kept as references and must outlive this object. The sources start out unset,
// so their callers test each one before use.
MarketplaceOrderItemViewModel::MarketplaceOrderItemViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    CompanyStore &companies, InvoiceStore &invoices, QObject *parent)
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
    // The sheet is taken hold of before the wait and closed only after the load. A load that
    // throws skips both the closing and the navigation below.
    const ActionModal sheet(m_modals);
    co_await loadOrderItems(std::move(order));
    sheet.close();
    // The order can be gone by now, since leaving the company during the load clears it. The
    // detail page is then not opened.
    if (m_order)
        m_navigator.pushNamed(QStringLiteral("/marketplace-order-detail"));
}

void MarketplaceOrderItemViewModel::forgetCompanyData()
{
    m_order = std::nullopt;
    m_invoice = std::nullopt;
    m_items.clear();
    emit marketplaceOrderItemListChanged();
}

QCoro::Task<> MarketplaceOrderItemViewModel::loadOrderItems(api::MarketplaceOrderDto order)
{
    // The order is copied, so the parameter still gives the invoice id further down even if the
    // member is cleared during a wait.
    m_order = order;
    const std::optional<std::string> orderId = order.id();
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<MarketplaceOrderItemApi>().getList(orderId, period)));
    m_items.clear();
    if (answer.data && answer.data->data()) {
        for (const auto &item : *answer.data->data())
            m_items.append(item);
    }
    // Signalled before the invoice is fetched, so the item lines appear without waiting for it and
    // stay if that lookup fails.
    emit marketplaceOrderItemListChanged();
    co_await loadOrderInvoice(order.invoiceId());
    // The invoice's number is part of what the page shows of the order.
    emit marketplaceOrderItemListChanged();
}

QCoro::Task<> MarketplaceOrderItemViewModel::loadOrderInvoice(std::optional<std::string> invoiceId)
{
    // An order without an invoice must drop the one held from the order shown before, or the page
    // would show that one's number.
    if (!invoiceId) {
        m_invoice.reset();
        co_return;
    }
    // The store shows a failed lookup and passes it on.
    m_invoice = co_await m_invoices.fetchInvoiceById(std::move(*invoiceId));
}

QVariantMap MarketplaceOrderItemViewModel::orderDetail() const
{
    // With no order the page gets an empty map. Without an invoice the document number is passed
    // as absent, and without a connections source an empty list is used.
    if (!m_order)
        return {};
    return marketplaceOrderDetail(*m_order, m_invoice ? m_invoice->docNo() : std::nullopt,
                                  m_sources.connections ? m_sources.connections()
                                                        : api::List<api::CompanyMarketplaceDto>());
}

QVariantList MarketplaceOrderItemViewModel::itemRows() const
{
    return marketplaceOrderItemRows(
        m_items, m_sources.units ? m_sources.units() : api::List<api::MeasurementUnitModel>());
}

void MarketplaceOrderItemViewModel::openOrder(const QString &orderId)
{
    // Without a source, or with an id the source does not know, nothing is started.
    const std::optional<api::MarketplaceOrderDto> order
        = m_sources.order ? m_sources.order(orderId) : std::nullopt;
    if (order)
        runAction(m_messages, openOrderDetail(*order));
}

void MarketplaceOrderItemViewModel::copyIdentityNumber()
{
    const std::optional<std::string> number
        = m_order ? m_order->customerIdentityNumber() : std::nullopt;
    if (!number || number->empty())
        return;
    // The success message depends on the clipboard taking the text.
    if (clipboard().setText(QString::fromStdString(*number)))
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("vkn_copied")));
}

} // namespace brantel
