#include "tools/sandbox/SandboxStockReceipts.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxStock.h"

#include <QUrlQuery>

#include <algorithm>

namespace brantel::sandbox {

namespace {

using Reply = SandboxStockReceipts::Reply;
using Request = SandboxStockReceipts::Request;

Reply answer(const boost::json::object &body, int status = 200)
{
    return test::FakeBackend::json(QByteArray::fromStdString(boost::json::serialize(body)), status);
}

Reply result(boost::json::value data)
{
    return answer({{"status", {{"success", true}, {"message", nullptr}, {"code", nullptr}}},
                   {"data", std::move(data)}});
}

Reply refusal(int status, const char *message)
{
    return answer({{"status", {{"success", false}, {"message", message}, {"code", "Refused"}}},
                   {"data", nullptr}},
                  status);
}

Reply idResult(const std::string &id)
{
    return result(boost::json::object {{"id", id}});
}

std::string text(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

// The path segment that many places before the end: 0 is the last one.
std::string segment(const Request &request, int fromEnd)
{
    const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() > fromEnd ? parts.at(parts.size() - 1 - fromEnd).toStdString()
                                  : std::string();
}

std::optional<boost::json::object> bodyOf(const Request &request)
{
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(request.body.toStdString(), error);
    if (error || !value.is_object())
        return std::nullopt;
    return value.as_object();
}

void copyKeys(const boost::json::object &from, boost::json::object &to,
              std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (const auto *value = from.if_contains(key); value && !value->is_null())
            to[key] = *value;
        else
            to.erase(key);
    }
}

template<typename Pred> void eraseIf(boost::json::array &rows, Pred pred)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), pred), rows.end());
}

const QString base = QStringLiteral("/api/app/stock-receipt");

} // namespace

SandboxStockReceipts::SandboxStockReceipts(const SandboxData &data, SandboxStock &stock)
    : m_stock(stock)
    , m_receipts(data.at("stock_receipts", "receipts").as_array())
    , m_items(data.at("stock_receipts", "items").as_array())
    , m_units(data.at("stock", "units").as_object())
    , m_currencies(data.at("stock", "currencies").as_object())
{
    for (const auto &[company, list] : data.at("stock", "stocks").as_object())
        for (const auto &stock : list.as_array())
            m_stocks[text(stock.as_object(), "id")] = stock;
    for (const auto &price : data.at("stock", "prices").as_array())
        m_prices[text(price.as_object(), "id")] = price;
    for (const auto &[company, list] : data.at("stock", "warehouses").as_object())
        for (const auto &warehouse : list.as_array())
            m_warehouses[text(warehouse.as_object(), "id")] = warehouse;
}

std::vector<SandboxStockReceipts::Route> SandboxStockReceipts::routes()
{
    // Wildcards first: a later, more particular route wins over them.
    return {
        {"GET", base + "/*", [this](const Request &request) { return get(request); }},
        {"POST", base + "/*", [this](const Request &request) { return post(request); }},
        {"DELETE", base + "/*", [this](const Request &request) { return erase(request); }},
        {"GET", base + "/stock-receipt-list",
         [this](const Request &request) { return list(request); }},
        {"POST", base + "/stock-receipt",
         [this](const Request &request) { return save(request, true); }},
        {"PUT", base + "/stock-receipt",
         [this](const Request &request) { return save(request, false); }},
        {"POST", base + "/stock-receipt-item",
         [this](const Request &request) { return saveItem(request, true); }},
        {"PUT", base + "/stock-receipt-item",
         [this](const Request &request) { return saveItem(request, false); }},
    };
}

Reply SandboxStockReceipts::get(const Request &request) const
{
    const std::string action = segment(request, 0);
    const std::string id = segment(request, 1);
    if (action == "stock-receipt-by-id")
        return byId(id);
    if (action == "stock-receipt-item-list")
        return items(id);
    if (action == "stock-receipt-item-by-id")
        return itemById(id);
    return refusal(404, "Böyle bir uç nokta yok.");
}

Reply SandboxStockReceipts::post(const Request &request)
{
    const std::string action = segment(request, 0);
    const std::string id = segment(request, 1);
    if (action == "process-stock-receipt")
        return process(id, false);
    if (action == "undo-process-stock-receipt")
        return process(id, true);
    return refusal(404, "Böyle bir uç nokta yok.");
}

Reply SandboxStockReceipts::erase(const Request &request)
{
    const std::string action = segment(request, 0);
    const std::string id = segment(request, 1);
    if (action == "stock-receipt")
        return remove(id);
    if (action == "stock-receipt-item")
        return removeItem(id);
    return refusal(404, "Böyle bir uç nokta yok.");
}

boost::json::object *SandboxStockReceipts::receiptOf(const std::string &id)
{
    for (auto &receipt : m_receipts)
        if (text(receipt.as_object(), "id") == id)
            return &receipt.as_object();
    return nullptr;
}

const boost::json::object *SandboxStockReceipts::receiptOf(const std::string &id) const
{
    return const_cast<SandboxStockReceipts *>(this)->receiptOf(id);
}

std::string SandboxStockReceipts::warehouseName(const std::string &id) const
{
    const auto *warehouse = m_warehouses.if_contains(id);
    return warehouse ? text(warehouse->as_object(), "name") : std::string();
}

Reply SandboxStockReceipts::list(const Request &request) const
{
    const QString period = request.query.queryItemValue(QStringLiteral("CompanyPeriodId"));
    const QString type = request.query.queryItemValue(QStringLiteral("Type"));
    const int skip = request.query.queryItemValue(QStringLiteral("SkipCount")).toInt();
    int take = request.query.queryItemValue(QStringLiteral("MaxResultCount")).toInt();
    if (take <= 0)
        take = 20;
    boost::json::array matching;
    for (const auto &receipt : m_receipts) {
        const auto &row = receipt.as_object();
        if (!period.isEmpty() && text(row, "companyPeriodId") != period.toStdString())
            continue;
        if (!type.isEmpty()
            && (!row.contains("type") || row.at("type").to_number<int>() != type.toInt()))
            continue;
        matching.push_back(row);
    }
    boost::json::array page;
    for (std::size_t i = std::size_t(std::max(skip, 0));
         i < matching.size() && page.size() < std::size_t(take); ++i)
        page.push_back(matching[i]);
    return answer({{"status", {{"success", true}}},
                   {"totalCount", matching.size()},
                   {"items", std::move(page)}});
}

Reply SandboxStockReceipts::byId(const std::string &id) const
{
    const auto *receipt = receiptOf(id);
    return receipt ? result(*receipt) : refusal(404, "Fiş bulunamadı.");
}

Reply SandboxStockReceipts::save(const Request &request, bool create)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "İstek okunamadı.");
    if (text(*body, "warehouseId").empty())
        return refusal(400, "Depo seçilmedi.");
    const auto *type = body->if_contains("type");
    if (type && type->is_int64() && type->as_int64() == 50
        && text(*body, "targetWarehouseId").empty())
        return refusal(400, "Hedef depo seçilmedi.");
    boost::json::object *receipt = nullptr;
    if (create) {
        m_receipts.push_back(boost::json::object {{"id", "sr-new-" + std::to_string(++m_lastId)},
                                                  {"isDraft", true}});
        receipt = &m_receipts.back().as_object();
    } else {
        receipt = receiptOf(text(*body, "id"));
        if (!receipt)
            return refusal(404, "Fiş bulunamadı.");
        if (!receipt->at("isDraft").as_bool())
            return refusal(400, "İşlenmiş fiş değiştirilemez.");
    }
    copyKeys(*body, *receipt,
             {"companyPeriodId", "description", "type", "transactionDate", "warehouseId",
              "targetWarehouseId"});
    (*receipt)["warehouseName"] = warehouseName(text(*receipt, "warehouseId"));
    if (receipt->contains("targetWarehouseId"))
        (*receipt)["targetWarehouseName"] = warehouseName(text(*receipt, "targetWarehouseId"));
    else
        receipt->erase("targetWarehouseName");
    return idResult(text(*receipt, "id"));
}

Reply SandboxStockReceipts::process(const std::string &id, bool draft)
{
    auto *receipt = receiptOf(id);
    if (!receipt)
        return refusal(404, "Fiş bulunamadı.");
    const bool hasItems = std::any_of(m_items.begin(), m_items.end(), [&](const auto &item) {
        return text(item.as_object(), "stockReceiptId") == id;
    });
    if (!draft && !hasItems)
        return refusal(400, "Kalemsiz fiş işlenemez.");
    const bool wasDraft = receipt->at("isDraft").as_bool();
    if (wasDraft != draft)
        moveBalances(*receipt, draft);
    (*receipt)["isDraft"] = draft;
    return idResult(id);
}

void SandboxStockReceipts::moveBalances(const boost::json::object &receipt, bool undo)
{
    // Receipt types: entry 10 and adjustment 30 add, exit 20, loss 40 and transfer 50 take.
    constexpr std::int64_t exitType = 20, lossType = 40, transferType = 50;
    const auto *typeValue = receipt.if_contains("type");
    const std::int64_t type
        = typeValue && typeValue->is_number() ? typeValue->to_number<std::int64_t>() : 0;
    const bool decreases = type == exitType || type == lossType || type == transferType;
    const std::string id = text(receipt, "id");
    const std::string target = text(receipt, "targetWarehouseId");
    for (const auto &row : m_items) {
        const auto &item = row.as_object();
        if (text(item, "stockReceiptId") != id)
            continue;
        std::string unitId;
        if (const auto *price = m_prices.if_contains(text(item, "stockPriceId")))
            unitId = text(price->as_object(), "measureUnitId");
        const auto *quantityValue = item.if_contains("quantity");
        const double quantity
            = quantityValue && quantityValue->is_number() ? quantityValue->to_number<double>() : 0;
        const double sign = (decreases ? -1.0 : 1.0) * (undo ? -1.0 : 1.0);
        const std::string warehouse = text(item, "warehouseId").empty()
            ? text(receipt, "warehouseId")
            : text(item, "warehouseId");
        m_stock.moveBalance(text(item, "stockId"), warehouse, unitId, sign * quantity);
        if (type == transferType && !target.empty())
            m_stock.moveBalance(text(item, "stockId"), target, unitId, -sign * quantity);
    }
}

Reply SandboxStockReceipts::remove(const std::string &id)
{
    const auto *receipt = receiptOf(id);
    if (!receipt)
        return refusal(404, "Fiş bulunamadı.");
    if (!receipt->at("isDraft").as_bool())
        return refusal(400, "İşlenmiş fiş silinemez.");
    eraseIf(m_receipts, [&](const auto &row) { return text(row.as_object(), "id") == id; });
    eraseIf(m_items,
            [&](const auto &row) { return text(row.as_object(), "stockReceiptId") == id; });
    return result(nullptr);
}

boost::json::object SandboxStockReceipts::itemView(const boost::json::object &item) const
{
    boost::json::object view = item;
    const auto unitName = [&](const std::string &unitId) {
        const auto *unit = m_units.if_contains(unitId);
        return unit && unit->is_string() ? std::string(unit->as_string()) : std::string();
    };
    if (const auto *stock = m_stocks.if_contains(text(item, "stockId"))) {
        view["stockName"] = text(stock->as_object(), "name");
        view["stockMeasureUnitName"] = unitName(text(stock->as_object(), "measureUnitId"));
    }
    if (const auto *price = m_prices.if_contains(text(item, "stockPriceId"))) {
        const auto &row = price->as_object();
        view["measureUnitName"] = unitName(text(row, "measureUnitId"));
        if (const auto *currencyId = row.if_contains("currencyId"))
            if (const auto *currency
                = m_currencies.if_contains(std::to_string(currencyId->to_number<int>())))
                view["currencyName"] = text(currency->as_object(), "name");
    }
    view["warehouseName"] = warehouseName(text(item, "warehouseId"));
    return view;
}

Reply SandboxStockReceipts::items(const std::string &receiptId) const
{
    boost::json::array rows;
    for (const auto &item : m_items)
        if (text(item.as_object(), "stockReceiptId") == receiptId)
            rows.push_back(itemView(item.as_object()));
    return result(std::move(rows));
}

Reply SandboxStockReceipts::itemById(const std::string &id) const
{
    for (const auto &item : m_items)
        if (text(item.as_object(), "id") == id)
            return result(itemView(item.as_object()));
    return refusal(404, "Kalem bulunamadı.");
}

Reply SandboxStockReceipts::saveItem(const Request &request, bool create)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "İstek okunamadı.");
    const auto *receipt = receiptOf(text(*body, "stockReceiptId"));
    if (!receipt)
        return refusal(404, "Fiş bulunamadı.");
    if (!receipt->at("isDraft").as_bool())
        return refusal(400, "İşlenmiş fişe kalem eklenemez.");
    if (text(*body, "stockId").empty())
        return refusal(400, "Ürün seçilmedi.");
    boost::json::object *item = nullptr;
    if (create) {
        m_items.push_back(boost::json::object {{"id", "sri-new-" + std::to_string(++m_lastId)}});
        item = &m_items.back().as_object();
    } else {
        for (auto &row : m_items)
            if (text(row.as_object(), "id") == text(*body, "id"))
                item = &row.as_object();
        if (!item)
            return refusal(404, "Kalem bulunamadı.");
    }
    copyKeys(*body, *item,
             {"stockReceiptId", "stockId", "warehouseId", "quantity", "unitPrice", "stockPriceId",
              "currencyExchangeRate"});
    return idResult(text(*item, "id"));
}

Reply SandboxStockReceipts::removeItem(const std::string &id)
{
    const auto before = m_items.size();
    eraseIf(m_items, [&](const auto &row) { return text(row.as_object(), "id") == id; });
    return before == m_items.size() ? refusal(404, "Kalem bulunamadı.") : result(nullptr);
}

} // namespace brantel::sandbox
