#pragma once

#include "api/records/marketplace/CompanyMarketplaceDto.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/List.h"

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class HepsiBuradaConfService;
class MessageStore;
class TrendyolConfService;

// Reloads the first page of the order list once a connection's orders are in.
using OrdersReload = std::function<QCoro::Task<>()>;

// How one connection's import ended: all its pages read; ended before any page was read (a
// refused check, no prepared request, a marketplace answer that is no 200); or ended that way
// after some pages but before the last. A failure throws.
enum class ConnectionImport { Read, Ended, Partial };

// Imports the orders of Trendyol connections through the relay, page after page.
class TrendyolOrderService final
{
public:
    TrendyolOrderService(ApiClient &api, MessageStore &messages, CompanyStore &companies,
                         TrendyolConfService &conf);

    void setOrdersReload(OrdersReload reload) { m_ordersReload = std::move(reload); }
    int importedCount() const { return m_importedCount; }
    void resetImportedCount() { m_importedCount = 0; }

    // Every page of one connection; a failure after some pages leaves those counted here, and
    // the run names the connection as not read.
    QCoro::Task<ConnectionImport>
    importOrdersPage(api::DateTime begin, api::CompanyMarketplaceDto connection, api::DateTime end);

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    CompanyStore &m_companies;
    TrendyolConfService &m_conf;
    OrdersReload m_ordersReload;
    int m_importedCount = 0;
};

// Imports the orders of Hepsiburada connections through the relay, one request each.
class HepsiBuradaOrderService final
{
public:
    HepsiBuradaOrderService(ApiClient &api, MessageStore &messages, CompanyStore &companies,
                            HepsiBuradaConfService &conf);

    void setOrdersReload(OrdersReload reload) { m_ordersReload = std::move(reload); }
    int importedCount() const { return m_importedCount; }
    void resetImportedCount() { m_importedCount = 0; }

    QCoro::Task<ConnectionImport>
    importOrders(api::DateTime begin, api::CompanyMarketplaceDto connection, api::DateTime end);

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    CompanyStore &m_companies;
    HepsiBuradaConfService &m_conf;
    OrdersReload m_ordersReload;
    int m_importedCount = 0;
};

// One import run over every connection at once: the count of imported orders when all went
// well; otherwise the connections that failed, were only partly read or not read at all are
// named and nothing is reported as imported.
class MarketplaceOrderFetchService final
{
public:
    MarketplaceOrderFetchService(MessageStore &messages, TrendyolOrderService &trendyol,
                                 HepsiBuradaOrderService &hepsiBurada);

    void reset();
    void showResult();
    // Fails, after every import has ended, when one connection's import failed or stopped
    // before its last page or its first.
    QCoro::Task<> run(api::List<api::CompanyMarketplaceDto> connections, QDateTime begin,
                      QDateTime end);

private:
    MessageStore &m_messages;
    TrendyolOrderService &m_trendyol;
    HepsiBuradaOrderService &m_hepsiBurada;
};

} // namespace brantel
