#include "tools/sandbox/SandboxMarketplace.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxInvoices.h"

#include "SandboxPaths.h"

#include <QDateTime>

#include <algorithm>

namespace brantel::sandbox {

namespace {

using namespace replies;

constexpr int trendyol = 10;
constexpr int hepsiBurada = 20;

bool isCancelled(const boost::json::object &order)
{
    const std::int64_t status = intOf(order, "status");
    return status >= 60 && status <= 90;
}

// Dated by how many days ago the order came, so that this year's range holds it.
boost::json::object dated(boost::json::object order)
{
    const std::int64_t days = intOf(order, "daysAgo");
    order.erase("daysAgo");
    order["orderDate"]
        = QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODateWithMs).toStdString();
    return order;
}

// The origin the app reached the sandbox at: the prepared requests go back there.
std::string originOf(const Request &request)
{
    return "http://" + request.header("Host").value_or("127.0.0.1").toStdString();
}

// The answer the marketplace gave, as the app posted it back: its JSON, none when unreadable.
std::optional<boost::json::value> answerOf(const boost::json::object &body)
{
    try {
        return boost::json::parse(textOf(body, "response"));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

Reply prepared(const std::string &url, const std::string &credential)
{
    return result(boost::json::object {
        {"url", url},
        {"headers", boost::json::object {{"Authorization", "Basic " + credential}}},
        {"requestMethod", 0},
        {"method", "GET"}});
}

} // namespace

SandboxMarketplace::SandboxMarketplace(const SandboxData &data)
{
    // A connection's company is the sandbox's to know; the record goes out without it.
    for (const auto &entry : data.at("marketplace", "connections").as_array()) {
        boost::json::object connection = entry.as_object();
        m_owners[textOf(connection, "id")] = textOf(connection, "companyId");
        connection.erase("companyId");
        m_connections.push_back(std::move(connection));
    }
    for (const auto &order : data.at("marketplace", "orders").as_array())
        m_orders.push_back(dated(order.as_object()));
    for (const auto &[id, items] : data.at("marketplace", "items").as_object())
        m_items[std::string(id)] = items.as_array();
    for (const auto &entry : data.at("marketplace", "standInAccounts").as_array()) {
        const auto &account = entry.as_object();
        m_accounts[int(intOf(account, "type"))][textOf(account, "account")]
            = textOf(account, "credential");
    }
    for (const auto &[connection, orders] : data.at("marketplace", "waitingOrders").as_object())
        for (const auto &order : orders.as_array())
            m_waiting[std::string(connection)].push_back(dated(order.as_object()));
}

std::vector<Route> SandboxMarketplace::routes()
{
    namespace connections = paths::CompanyMarketplaceApi;
    namespace invoices = paths::MarketplaceOrderInvoiceApi;
    namespace ty = paths::MarketplaceTrendyolOrderApi;
    namespace hb = paths::MarketplaceHepsiBuradaOrderApi;
    return {
        {"GET", connections::getList, bound(this, &SandboxMarketplace::connections)},
        {"GET", connections::getById, bound(this, &SandboxMarketplace::connectionById)},
        {"POST", connections::create, bound(this, &SandboxMarketplace::createConnection)},
        {"PUT", connections::update, bound(this, &SandboxMarketplace::updateConnection)},
        {"POST", connections::setMarketplaceActivity,
         bound(this, &SandboxMarketplace::switchConnection)},
        {"DELETE", connections::deleteMarketplace,
         bound(this, &SandboxMarketplace::deleteConnection)},
        {"GET", invoices::getNotInvoicedCounts, bound(this, &SandboxMarketplace::notInvoicedCount)},
        {"GET", paths::MarketplaceOrderApi::getList, bound(this, &SandboxMarketplace::orders)},
        {"POST", paths::MarketplaceOrderApi::exportShippingTemplates,
         [](const Request &) { return bytes(pdfOf("KARGO SABLONLARI"), "application/pdf"); }},
        {"GET", paths::MarketplaceOrderItemApi::getList,
         bound(this, &SandboxMarketplace::orderItems)},
        {"POST", invoices::draftInvoiceFromMarketplaceOrder,
         bound(this, &SandboxMarketplace::draftInvoice)},
        {"POST", invoices::multipleDraftInvoicesFromMarketplaceOrder,
         bound(this, &SandboxMarketplace::draftInvoices)},
        {"POST", invoices::setInvoicedByProvider,
         bound(this, &SandboxMarketplace::invoicedByProvider)},
        {"POST", ty::verifyConfigurationPreparePayload,
         [this](const Request &request) { return prepareCheck(request, trendyol); }},
        {"POST", hb::verifyConfigurationPreparePayload,
         [this](const Request &request) { return prepareCheck(request, hepsiBurada); }},
        {"POST", ty::verifyConfigurationProcessResult,
         bound(this, &SandboxMarketplace::processCheck)},
        {"POST", hb::verifyConfigurationProcessResult,
         bound(this, &SandboxMarketplace::processCheck)},
        {"POST", ty::fetchPreparePayload,
         [this](const Request &request) { return prepareFetch(request, trendyol); }},
        {"POST", hb::fetchPreparePayload,
         [this](const Request &request) { return prepareFetch(request, hepsiBurada); }},
        {"POST", ty::fetchProcessResult,
         [this](const Request &request) { return processFetch(request, trendyol); }},
        {"POST", hb::fetchProcessResult,
         [this](const Request &request) { return processFetch(request, hepsiBurada); }},
        // The marketplaces' own service checks its own credentials.
        {"GET", standInBase + "/*", bound(this, &SandboxMarketplace::standIn), true},
    };
}

bool SandboxMarketplace::isOfPeriod(const std::string &connectionId,
                                    const std::string &periodId) const
{
    const auto owner = m_owners.find(connectionId);
    return owner != m_owners.end() && isPeriodOf(periodId, owner->second);
}

const boost::json::object *SandboxMarketplace::connectionOf(const std::string &id) const
{
    for (const auto &connection : m_connections)
        if (textOf(connection, "id") == id)
            return &connection;
    return nullptr;
}

boost::json::object *SandboxMarketplace::orderOf(const std::string &id)
{
    for (auto &order : m_orders)
        if (textOf(order, "id") == id)
            return &order;
    return nullptr;
}

Reply SandboxMarketplace::connections(const Request &request) const
{
    // Asked for the active ones, the inactive stay out; otherwise every connection comes.
    const bool activeOnly = queryFlag(request, "IsActive");
    const std::string period = queryValue(request, "CompanyPeriodId").toStdString();
    boost::json::array listed;
    for (const auto &connection : m_connections)
        if ((!activeOnly || flagOf(connection, "isActive"))
            && isOfPeriod(textOf(connection, "id"), period))
            listed.push_back(connection);
    return result(std::move(listed));
}

Reply SandboxMarketplace::connectionById(const Request &request) const
{
    const auto *connection = connectionOf(queryValue(request, "Id").toStdString());
    return connection ? result(*connection) : result(nullptr);
}

Reply SandboxMarketplace::createConnection(const Request &request)
{
    auto body = bodyOf(request);
    if (!body || textOf(*body, "name").empty())
        return refusal(400, "Bağlantı adı zorunludur.");
    boost::json::object connection = *body;
    connection.erase("companyPeriodId");
    connection["id"] = "mp-new-" + std::to_string(++m_lastId);
    connection["type"] = connection.contains("hepsiBurada") ? hepsiBurada : trendyol;
    connection["isActive"] = true;
    // Kept as the company itself, as the owner lookup names it, not as its period's short form.
    const std::string period = textOf(*body, "companyPeriodId");
    m_owners[textOf(connection, "id")] = m_invoices
        ? m_invoices->companyOfPeriod(period)
        : QString::fromStdString(period).section(u'-', 2).toStdString();
    m_connections.push_back(connection);
    return idResult(textOf(connection, "id"));
}

Reply SandboxMarketplace::updateConnection(const Request &request)
{
    const auto body = bodyOf(request);
    const std::string id = body ? textOf(*body, "id") : std::string();
    for (auto &connection : m_connections) {
        if (textOf(connection, "id") != id)
            continue;
        copyKeys(*body, connection,
                 {"name", "notifyAfterOrderImport", "companyEArchiveDocTemplateId",
                  "companyEInvoiceDocTemplateId", "hepsiBurada", "trendyol"});
        return idResult(id);
    }
    return refusal(404, "Pazaryeri bağlantısı bulunamadı.");
}

Reply SandboxMarketplace::switchConnection(const Request &request)
{
    const auto body = bodyOf(request);
    const std::string id = body ? textOf(*body, "id") : std::string();
    for (auto &connection : m_connections) {
        if (textOf(connection, "id") == id) {
            connection["isActive"] = !flagOf(connection, "isActive");
            return result(nullptr);
        }
    }
    return refusal(404, "Pazaryeri bağlantısı bulunamadı.");
}

Reply SandboxMarketplace::deleteConnection(const Request &request)
{
    const std::string id = queryValue(request, "CompanyMarketplaceId").toStdString();
    const auto gone = std::remove_if(m_connections.begin(), m_connections.end(),
                                     [&id](const auto &c) { return textOf(c, "id") == id; });
    if (gone == m_connections.end())
        return refusal(404, "Pazaryeri bağlantısı bulunamadı.");
    m_connections.erase(gone, m_connections.end());
    m_waiting.erase(id);
    return result(nullptr);
}

Reply SandboxMarketplace::notInvoicedCount(const Request &request) const
{
    const QStringList ids = request.query.allQueryItemValues("companyMarketplaceIds");
    std::int64_t count = 0;
    for (const auto &order : m_orders)
        if (ids.contains(QString::fromStdString(textOf(order, "companyMarketplaceId")))
            && !flagOf(order, "isInvoiced") && !flagOf(order, "invoicedByTheProvider")
            && !isCancelled(order))
            ++count;
    return result(count);
}

Reply SandboxMarketplace::orders(const Request &request) const
{
    const QString criteria = queryValue(request, "CriteriaStr");
    const QStringList types = request.query.allQueryItemValues("MarketplaceTypes");
    const QStringList statuses = request.query.allQueryItemValues("Statuses");
    const QString begin = queryValue(request, "BeginDate").left(10);
    const QString end = queryValue(request, "EndDate").left(10);
    const std::string period = queryValue(request, "CompanyPeriodId").toStdString();
    std::vector<boost::json::object> found;
    for (const auto &order : m_orders) {
        if (!isOfPeriod(textOf(order, "companyMarketplaceId"), period))
            continue;
        const QString day = QString::fromStdString(textOf(order, "orderDate")).left(10);
        const QString text = QString::fromStdString(textOf(order, "orderNumber") + " "
                                                    + textOf(order, "customerFullName"));
        const bool invoiced = flagOf(order, "isInvoiced");
        if ((!begin.isEmpty() && day < begin) || (!end.isEmpty() && day > end)
            || (!criteria.isEmpty() && !text.contains(criteria, Qt::CaseInsensitive))
            || (request.query.hasQueryItem("MarketplaceTypes")
                && !types.contains(QString::number(intOf(order, "type"))))
            || (!statuses.isEmpty() && !statuses.contains(QString::number(intOf(order, "status"))))
            || (request.query.hasQueryItem("IsInvoiced")
                && invoiced != queryFlag(request, "IsInvoiced"))
            || (request.query.hasQueryItem("InvoicedByTheProvider")
                && flagOf(order, "invoicedByTheProvider")
                    != queryFlag(request, "InvoicedByTheProvider")))
            continue;
        found.push_back(order);
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return textOf(a, "orderDate") > textOf(b, "orderDate");
    });
    double total = 0;
    for (const auto &order : found)
        total += numberOf(order, "totalPrice");
    const std::size_t skip
        = std::size_t(std::max<qint64>(0, queryValue(request, "SkipCount").toLongLong()));
    const std::size_t take
        = std::size_t(std::max<qint64>(1, queryValue(request, "MaxResultCount").toLongLong()));
    boost::json::array page;
    for (std::size_t i = skip; i < found.size() && i < skip + take; ++i)
        page.push_back(found[i]);
    return jsonReply(boost::json::object {{"status", okStatus()},
                                          {"totalCount", found.size()},
                                          {"totalAmount", total},
                                          {"items", std::move(page)}});
}

Reply SandboxMarketplace::orderItems(const Request &request) const
{
    const auto items = m_items.find(queryValue(request, "MarketplaceOrderId").toStdString());
    return result(items == m_items.end() ? boost::json::array() : items->second);
}

boost::json::object SandboxMarketplace::invoiceOrder(const std::string &orderId,
                                                     const std::string &periodId)
{
    boost::json::object *order = orderOf(orderId);
    boost::json::object answer {{"orderId", orderId}};
    if (!order) {
        answer["isSuccess"] = false;
        answer["errorMessage"] = "Sipariş bulunamadı.";
        return answer;
    }
    answer["orderNumber"] = textOf(*order, "orderNumber");
    if (isCancelled(*order) || flagOf(*order, "isInvoiced")) {
        answer["isSuccess"] = false;
        answer["errorMessage"] = isCancelled(*order) ? "İptal edilen sipariş faturalanamaz."
                                                     : "Siparişin faturası zaten oluşturuldu.";
        return answer;
    }
    (*order)["isInvoiced"] = true;
    (*order)["status"] = 40;
    draftInvoiceOf(*order, periodId);
    answer["isSuccess"] = true;
    return answer;
}

// The draft sales invoice the backend makes of an order: the customer, the order's total and
// its products as lines, tied to the order so that the marketplace filter finds it.
void SandboxMarketplace::draftInvoiceOf(const boost::json::object &order,
                                        const std::string &periodId)
{
    if (!m_invoices)
        return;
    const std::string orderId = textOf(order, "id");
    const std::string id = "i-mp-" + orderId;
    const std::string now
        = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    boost::json::array lines;
    double net = 0;
    double vat = 0;
    if (const auto items = m_items.find(orderId); items != m_items.end())
        for (const auto &entry : items->second) {
            const auto &item = entry.as_object();
            const double quantity = numberOf(item, "quantity", 1);
            const double lineVat = numberOf(item, "vat");
            const double lineNet = numberOf(item, "totalPrice") - lineVat;
            net += lineNet;
            vat += lineVat;
            lines.push_back({{"id", id + "-" + textOf(item, "id")},
                             {"invoiceId", id},
                             {"name", textOf(item, "productName")},
                             {"code", textOf(item, "productCode")},
                             {"quantity", quantity},
                             {"unitPrice", quantity ? lineNet / quantity : lineNet},
                             {"vatPercent", numberOf(item, "vatRate")},
                             {"measureUnitId", textOf(item, "measureUnitId")},
                             {"totalPrice", lineNet},
                             {"vatPrice", lineVat}});
        }
    boost::json::object invoice {{"id", id},
                                 {"actName", textOf(order, "customerFullName")},
                                 {"docNo", ""},
                                 {"issueDate", wallClockNow()},
                                 {"createdOn", now},
                                 {"status", 10},
                                 {"statusName", "Taslak"},
                                 {"direction", 20},
                                 {"scenario", 100},
                                 {"type", 10},
                                 {"currencyId", intOf(order, "currencyId", 949)},
                                 {"totalPriceSum", net},
                                 {"vatPriceSum", vat},
                                 {"totalTaxesIncluded", numberOf(order, "totalPrice")},
                                 {"total", numberOf(order, "totalPrice")},
                                 {"marketplaceOrderId", orderId}};
    if (!periodId.empty())
        invoice["companyPeriodId"] = periodId;
    m_invoices->describe(invoice);
    m_invoices->invoiceData().push_back(std::move(invoice));
    m_invoices->itemData()[id] = std::move(lines);
}

Reply SandboxMarketplace::draftInvoice(const Request &request)
{
    const auto body = bodyOf(request);
    const boost::json::object answer
        = invoiceOrder(body ? textOf(*body, "marketplaceOrderId") : std::string(),
                       body ? textOf(*body, "companyPeriodId") : std::string());
    if (!flagOf(answer, "isSuccess"))
        return refusal(400, textOf(answer, "errorMessage").c_str());
    return result(answer);
}

Reply SandboxMarketplace::draftInvoices(const Request &request)
{
    const auto body = bodyOf(request);
    boost::json::array answers;
    const std::string period = body ? textOf(*body, "companyPeriodId") : std::string();
    if (body && body->contains("marketplaceOrderIds") && body->at("marketplaceOrderIds").is_array())
        for (const auto &id : body->at("marketplaceOrderIds").as_array())
            answers.push_back(
                invoiceOrder(id.is_string() ? std::string(id.as_string()) : "", period));
    return result(std::move(answers));
}

Reply SandboxMarketplace::invoicedByProvider(const Request &request)
{
    const auto body = bodyOf(request);
    const std::string id = body ? textOf(*body, "marketplaceOrderId") : std::string();
    boost::json::object *order = orderOf(id);
    if (!order)
        return refusal(404, "Sipariş bulunamadı.");
    (*order)["invoicedByTheProvider"] = !flagOf(*order, "invoicedByTheProvider");
    return idResult(id);
}

Reply SandboxMarketplace::prepareCheck(const Request &request, int type) const
{
    const auto body = bodyOf(request);
    const boost::json::object settings
        = body ? objectAt(*body, "configuration") : boost::json::object();
    const std::string base = originOf(request) + standInBase.toStdString();
    if (type == trendyol)
        return prepared(base + "/trendyol/suppliers/"
                            + std::to_string(intOf(settings, "supplierId")) + "/addresses",
                        textOf(settings, "apiKey") + ":" + textOf(settings, "apiSecretKey"));
    return prepared(base + "/hepsiburada/merchants/" + textOf(settings, "merchantId"),
                    textOf(settings, "merchantId") + ":" + textOf(settings, "password"));
}

Reply SandboxMarketplace::processCheck(const Request &request) const
{
    const auto body = bodyOf(request);
    const auto answer = body ? answerOf(*body) : std::nullopt;
    if (!answer || !answer->is_object() || answer->as_object().contains("error"))
        return refusal(400, "Pazaryeri bağlantı bilgileri doğrulanamadı.");
    return result(nullptr);
}

Reply SandboxMarketplace::prepareFetch(const Request &request, int type) const
{
    const auto body = bodyOf(request);
    const std::string connectionId = body ? textOf(*body, "companyMarketplaceId") : std::string();
    const boost::json::object *connection = connectionOf(connectionId);
    if (!connection)
        return refusal(404, "Pazaryeri bağlantısı bulunamadı.");
    const std::string base = originOf(request) + standInBase.toStdString();
    if (type == trendyol) {
        const auto settings = objectAt(*connection, "trendyol");
        return prepared(base + "/trendyol/suppliers/"
                            + std::to_string(intOf(settings, "supplierId"))
                            + "/orders?page=" + std::to_string(intOf(*body, "page")),
                        textOf(settings, "apiKey") + ":" + textOf(settings, "apiSecretKey"));
    }
    const auto settings = objectAt(*connection, "hepsiBurada");
    return prepared(base + "/hepsiburada/orders/merchantid/" + textOf(settings, "merchantId"),
                    textOf(settings, "merchantId") + ":" + textOf(settings, "password"));
}

Reply SandboxMarketplace::processFetch(const Request &request, int type)
{
    const auto body = bodyOf(request);
    const auto answer = body ? answerOf(*body) : std::nullopt;
    const boost::json::object process
        = body ? objectAt(*body, "processModel") : boost::json::object();
    if (!answer || !answer->is_object())
        return refusal(400, "Pazaryerinin cevabı okunamadı.");
    const std::string connectionId = textOf(process, "companyMarketplaceId");
    if (!connectionOf(connectionId))
        return refusal(404, "Pazaryeri bağlantısı bulunamadı.");
    const char *list = type == trendyol ? "content" : "items";
    const auto *orders = answer->as_object().if_contains(list);
    auto &waiting = m_waiting[connectionId];
    std::int64_t fetched = 0;
    if (orders && orders->is_array()) {
        for (const auto &entry : orders->as_array()) {
            if (!entry.is_object())
                continue;
            const std::string id = textOf(entry.as_object(), "id");
            // An order waiting for another connection is that one's to import.
            if (orderOf(id) || waitsForAnother(id, connectionId))
                continue;
            boost::json::object order = entry.as_object();
            // Of the connection's company, whatever the answer says.
            order.erase("companyId");
            order.erase("companyPeriodId");
            order["companyMarketplaceId"] = connectionId;
            m_orders.push_back(std::move(order));
            ++fetched;
            waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                         [&id](const boost::json::value &order) {
                                             return textOf(order.as_object(), "id") == id;
                                         }),
                          waiting.end());
        }
    }
    if (waiting.empty())
        m_waiting.erase(connectionId);
    return result(boost::json::object {{"fetchCount", fetched}, {"updateCount", 0}});
}

bool SandboxMarketplace::waitsForAnother(const std::string &orderId,
                                         const std::string &connectionId) const
{
    for (const auto &[connection, orders] : m_waiting)
        if (connection != connectionId)
            for (const auto &order : orders)
                if (textOf(order.as_object(), "id") == orderId)
                    return true;
    return false;
}

std::optional<std::string> SandboxMarketplace::accountOf(const Request &request, int type) const
{
    const QByteArray credential = request.header("Authorization").value_or(QByteArray());
    const auto accounts = m_accounts.find(type);
    if (!credential.startsWith("Basic ") || accounts == m_accounts.end())
        return std::nullopt;
    // The account is a segment of the path: "/suppliers/{id}/...", "/merchants/{id}",
    // "/merchantid/{id}".
    const QStringList segments = request.path.split(u'/');
    for (const auto &[account, secret] : accounts->second)
        if (segments.contains(QString::fromStdString(account))
            && credential.mid(6).toStdString() == secret)
            return account;
    return std::nullopt;
}

Reply SandboxMarketplace::standIn(const Request &request) const
{
    const bool isTrendyol = request.path.startsWith(standInBase + "/trendyol/");
    // Like the marketplaces, the stand-in answers only the credentials of its accounts.
    const auto account = accountOf(request, isTrendyol ? trendyol : hepsiBurada);
    if (!account)
        return jsonReply(
            boost::json::object {{"error", "Unauthorized"},
                                 {"messages", boost::json::array {{{"text", "Unauthorized"}}}}},
            401);
    if (request.path.endsWith("/addresses") || request.path.contains("/merchants/"))
        return jsonReply(boost::json::object {{"supplierAddresses", boost::json::array()}});
    // The account's orders: those waiting for a connection of this account.
    boost::json::array orders;
    for (const auto &[connectionId, waiting] : m_waiting) {
        const boost::json::object *connection = connectionOf(connectionId);
        if (!connection)
            continue;
        const auto settings = objectAt(*connection, isTrendyol ? "trendyol" : "hepsiBurada");
        const std::string holder = isTrendyol ? std::to_string(intOf(settings, "supplierId"))
                                              : textOf(settings, "merchantId");
        if (holder == *account)
            orders.insert(orders.end(), waiting.begin(), waiting.end());
    }
    if (isTrendyol)
        return jsonReply(
            boost::json::object {{"totalPages", 1}, {"page", 0}, {"content", std::move(orders)}});
    return jsonReply(boost::json::object {{"items", std::move(orders)}});
}

} // namespace brantel::sandbox
