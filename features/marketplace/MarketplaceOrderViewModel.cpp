#include "features/marketplace/MarketplaceOrderViewModel.h"

#include "BuildSettings.h"
#include "api/records/marketplace/MarketplaceOrderCreateDto.h"
#include "api/records/marketplace/MarketplaceOrderSetInvoicedStatusDto.h"
#include "api/records/marketplace/ShippingTemplateExportDto.h"
#include "api/rest/MarketplaceOrderApi.h"
#include "api/rest/MarketplaceOrderInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "net/BuildHttpClient.h"
#include "net/Endpoints.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/KnownFolders.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

namespace brantel {

namespace {

bool countsForExport(const api::MarketplaceOrderDto &order)
{
    return order.status() != api::MarketplaceOrderStatuses::Cancelled;
}

} // namespace

MarketplaceOrderViewModel::MarketplaceOrderViewModel(ApiClient &api, MessageStore &messages,
                                                     ModalStack &modals, Navigator &navigator,
                                                     const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
}

MarketplaceOrderViewModel::~MarketplaceOrderViewModel() = default;

void MarketplaceOrderViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

bool MarketplaceOrderViewModel::isAllSelectedForExport() const
{
    const auto selectable = std::count_if(m_orders.begin(), m_orders.end(), countsForExport);
    return m_selected.size() == selectable;
}

void MarketplaceOrderViewModel::setExportMode(bool value)
{
    if (m_exportMode == value)
        return;
    m_exportMode = value;
    emit exportModeChanged();
}

QDateTime MarketplaceOrderViewModel::rangeBegin() const
{
    return m_filter.beginDate.value_or(dateRangeStartDate(m_dateFilter));
}

QDateTime MarketplaceOrderViewModel::rangeEnd() const
{
    return m_filter.endDate.value_or(dateRangeEndDate(m_dateFilter));
}

QCoro::Task<> MarketplaceOrderViewModel::getOrders(bool loadMore)
{
    if (!loadMore)
        setExportMode(false);
    const int skip = m_pager.skipCount(loadMore);
    // Both invoiced flags alike (both on or both off) restrict nothing.
    const std::optional<bool> isInvoiced = m_filter.isInvoiced == m_filter.isNotInvoiced
        ? std::nullopt
        : std::optional<bool>(m_filter.isInvoiced);
    const std::optional<std::string> period = m_companies.currentCompanyPeriodId();
    std::optional<api::List<api::MarketplaceTypes>> types
        = api::List<api::MarketplaceTypes>(m_filter.marketplaceTypes);
    const bool allSelectedBefore = m_exportMode && isAllSelectedForExport();
    // Arguments are made before the wait: GCC 12 mishandles temporaries inside a co_await.
    const api::DateTime begin = apiDate(rangeBegin());
    const api::DateTime end = apiDate(rangeEnd());
    const std::optional<std::string> sorting = std::string("orderDate desc");
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<MarketplaceOrderApi>().getList(
            period, begin, end, std::nullopt, std::move(types), m_filter.searchText, isInvoiced,
            m_filter.invoicedByTheProvider, sorting, skip, 20)));
    QList<api::MarketplaceOrderDto> page;
    if (answer.data && answer.data->items()) {
        for (const auto &order : *answer.data->items())
            page.append(order);
    }
    // Selecting every order also selects those of the pages loaded after.
    if (allSelectedBefore) {
        for (const auto &order : page) {
            if (countsForExport(order))
                m_selected.append(QString::fromStdString(order.id().value_or(std::string())));
        }
        emit selectionChanged();
    }
    m_orderCount = answer.data ? int(answer.data->totalCount().value_or(0)) : 0;
    m_orderTotalPrice = answer.data ? answer.data->totalAmount().value_or(0.0) : 0.0;
    m_orders = m_pager.mergePage(loadMore, page, m_orders);
    emit ordersChanged();
    emit selectionChanged();
}

QCoro::Task<> MarketplaceOrderViewModel::setInvoicedByProvider(std::string orderId)
{
    if (orderId.empty())
        co_return;
    api::MarketplaceOrderSetInvoicedStatusDto body
        = api::MarketplaceOrderSetInvoicedStatusDtoBuilder().setMarketplaceOrderId(orderId).build();
    co_await showOnFailure(
        this, m_messages,
        withLoading(
            m_api.group<MarketplaceOrderInvoiceApi>().setInvoicedByProvider(std::move(body))));
    co_await getOrders();
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("marketplace_order_invoiced_by_provider")));
}

QCoro::Task<> MarketplaceOrderViewModel::createDraftInvoice(std::string orderId)
{
    if (orderId.empty())
        co_return;
    api::MarketplaceOrderCreateDto body
        = api::MarketplaceOrderCreateDtoBuilder()
              .setCompanyPeriodId(m_companies.currentCompanyPeriodId())
              .setMarketplaceOrderId(orderId)
              .build();
    co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<MarketplaceOrderInvoiceApi>().draftInvoiceFromMarketplaceOrder(
            std::move(body))));
    co_await getOrders();
    closeTopModal(m_modals);
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("marketplace_order_invoice_created")));
}

QCoro::Task<> MarketplaceOrderViewModel::exportMultipleShippingTemplates()
{
    using namespace std::chrono_literals;
    api::ShippingTemplateExportDtoBuilder builder;
    builder.setCompanyPeriodId(m_companies.currentCompanyPeriodId())
        .setType(api::DocumentFileOutputTypes::Pdf);
    if (isAllSelectedForExport()) {
        builder.setStartDate(apiDate(rangeBegin())).setEndDate(apiDate(rangeEnd()));
    } else {
        std::vector<std::string> ids;
        for (const QString &id : m_selected)
            ids.push_back(id.toStdString());
        builder.setOrderIds(api::ListBuilder<std::string>(api::List<std::string>(std::move(ids))));
    }
    api::ShippingTemplateExportDto body = builder.build();
    // A long export has a client of its own; the token still travels.
    ApiClient exportClient(buildHttpClient(backendBaseUrl(), {}, 420s));
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(
            exportClient.group<MarketplaceOrderApi>().exportShippingTemplates(std::move(body))));
    if (!answer.data || answer.data->isEmpty())
        co_return;
    const QString fileName = QString::fromUtf8(settings::documentFilePrefix)
        + sanitizeFileName(KitLocale::translate(QStringLiteral("shipping_templates")))
        + documentFileExtension(int(api::DocumentFileOutputTypes::Pdf));
    ViewerArguments arguments;
    try {
        arguments.file = downloadsFilePath(*m_folders, fileName);
        writeFileReplacing(arguments.file, *answer.data);
    } catch (const DocumentFileError &error) {
        m_messages.showError(QString::fromUtf8(error.what()));
        co_return;
    }
    arguments.fileName = fileName;
    arguments.savedPath = arguments.file;
    m_selected.clear();
    emit selectionChanged();
    setExportMode(false);
    m_navigator.pushNamed(QStringLiteral("/viewer"), QVariant::fromValue(arguments));
}

void MarketplaceOrderViewModel::exportShippingTemplates()
{
    runAction(m_messages, exportMultipleShippingTemplates());
}

void MarketplaceOrderViewModel::loadPage(bool more)
{
    runAction(m_messages, getOrders(more));
}

void MarketplaceOrderViewModel::enterExportMode()
{
    closeTopModal(m_modals);
    setExportMode(true);
}

void MarketplaceOrderViewModel::toggleSelected(const QString &orderId, bool selected)
{
    if (selected == m_selected.contains(orderId))
        return;
    if (selected)
        m_selected.append(orderId);
    else
        m_selected.removeAll(orderId);
    emit selectionChanged();
}

void MarketplaceOrderViewModel::markInvoicedByProvider(const QString &orderId)
{
    runAction(m_messages, setInvoicedByProvider(orderId.toStdString()));
}

void MarketplaceOrderViewModel::draftInvoice(const QString &orderId)
{
    runAction(m_messages, createDraftInvoice(orderId.toStdString()));
}

} // namespace brantel
