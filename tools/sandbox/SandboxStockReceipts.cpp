/*
 * Serves the stock receipts and their items from two in-memory lists, joined by the item's
 * "stockReceiptId". A receipt starts as a draft, and save, saveItem and remove refuse one that is
 * already processed. Processing and its undo both run through process, which has moveBalances
 * change the balances kept by the shared SandboxStock. Names of cards, units, currencies and
 * prices' units are looked up there when an item is read, so the stored items hold only ids.
 */
#include "tools/sandbox/SandboxStockReceipts.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"
#include "tools/sandbox/SandboxStock.h"

#include <QUrlQuery>

#include <algorithm>

namespace brantel::sandbox {

namespace {

using namespace replies;

// remove_if moves the kept rows forward in their old order and returns where the leftover tail
// starts; erase then cuts that tail. References and pointers into the array must not be used
// afterwards.
template<typename Pred> void eraseIf(boost::json::array &rows, Pred pred)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), pred), rows.end());
}

const QString base = paths::StockReceiptApi::base;

} // namespace

SandboxStockReceipts::SandboxStockReceipts(const SandboxData &data, SandboxStock &stock)
    : m_stock(stock)
    , m_receipts(data.at("stock_receipts", "receipts").as_array())
    , m_items(data.at("stock_receipts", "items").as_array())
{
}

// The handlers capture this, so the object must stay alive and in place for as long as the routes
// are served. Creating and updating share one method, told apart by the flag.
std::vector<Route> SandboxStockReceipts::routes()
{
    // Wildcards first: a later, more particular route wins over them.
    return {
        {"GET", paths::StockReceiptApi::getStockReceiptById,
         [this](const Request &request) { return get(request); }},
        {"POST", paths::StockReceiptApi::processStockReceipt,
         [this](const Request &request) { return post(request); }},
        {"DELETE", paths::StockReceiptApi::deleteStockReceipt,
         [this](const Request &request) { return erase(request); }},
        {"GET", paths::StockReceiptApi::getStockReceiptList,
         [this](const Request &request) { return list(request); }},
        {"POST", paths::StockReceiptApi::createStockReceipt,
         [this](const Request &request) { return save(request, true); }},
        {"PUT", paths::StockReceiptApi::updateStockReceipt,
         [this](const Request &request) { return save(request, false); }},
        {"POST", paths::StockReceiptApi::createStockReceiptItem,
         [this](const Request &request) { return saveItem(request, true); }},
        {"PUT", paths::StockReceiptApi::updateStockReceiptItem,
         [this](const Request &request) { return saveItem(request, false); }},
    };
}

// One wildcard route brings several reads here: the first segment of the path names the action and
// the second carries the id. An action not listed below gets a 404.
Reply SandboxStockReceipts::get(const Request &request) const
{
    const std::string action = segment(request.path, 0);
    const std::string id = segment(request.path, 1);
    if (action == "stock-receipt-by-id")
        return byId(id);
    if (action == "stock-receipt-item-list")
        return items(id);
    if (action == "stock-receipt-item-by-id")
        return itemById(id);
    return failure(404, "Refused", "Böyle bir uç nokta yok.");
}

// Both actions end in process; the flag is the draft state the receipt should have afterwards, so
// false processes it and true undoes that.
Reply SandboxStockReceipts::post(const Request &request)
{
    const std::string action = segment(request.path, 0);
    const std::string id = segment(request.path, 1);
    if (action == "process-stock-receipt")
        return process(id, false);
    if (action == "undo-process-stock-receipt")
        return process(id, true);
    return failure(404, "Refused", "Böyle bir uç nokta yok.");
}

Reply SandboxStockReceipts::erase(const Request &request)
{
    const std::string action = segment(request.path, 0);
    const std::string id = segment(request.path, 1);
    if (action == "stock-receipt")
        return remove(id);
    if (action == "stock-receipt-item")
        return removeItem(id);
    return failure(404, "Refused", "Böyle bir uç nokta yok.");
}

boost::json::object *SandboxStockReceipts::receiptOf(const std::string &id)
{
    for (auto &receipt : m_receipts)
        if (textOf(receipt.as_object(), "id") == id)
            return &receipt.as_object();
    return nullptr;
}

const boost::json::object *SandboxStockReceipts::receiptOf(const std::string &id) const
{
    // The const_cast only reuses the search of the other overload, which changes nothing. It has
    // to stay that way, since const methods rely on it.
    return const_cast<SandboxStockReceipts *>(this)->receiptOf(id);
}

Reply SandboxStockReceipts::list(const Request &request) const
{
    const QString period = queryValue(request, "CompanyPeriodId");
    const QString type = queryValue(request, "Type");
    const int skip = queryValue(request, "SkipCount").toInt();
    // toInt gives 0 for a missing or unreadable number, so such a request gets the default page of
    // 20 rows, as does a negative one.
    int take = queryValue(request, "MaxResultCount").toInt();
    if (take <= 0)
        take = 20;
    boost::json::array matching;
    for (const auto &receipt : m_receipts) {
        const auto &row = receipt.as_object();
        // The period is required: without it nothing matches. The type is optional, but once given
        // it leaves out receipts that have none.
        if (period.isEmpty() || textOf(row, "companyPeriodId") != period.toStdString())
            continue;
        if (!type.isEmpty()
            && (!row.contains("type") || row.at("type").to_number<int>() != type.toInt()))
            continue;
        matching.push_back(row);
    }
    boost::json::array page;
    // The total counts the matches before paging. With 45 matches, a skip of 40 and a take of 20,
    // the page holds 5 rows and "totalCount" is 45.
    for (std::size_t i = std::size_t(std::max(skip, 0));
         i < matching.size() && page.size() < std::size_t(take); ++i)
        page.push_back(matching[i]);
    return jsonReply(boost::json::object {{"status", {{"success", true}}},
                                          {"totalCount", matching.size()},
                                          {"items", std::move(page)}});
}

Reply SandboxStockReceipts::byId(const std::string &id) const
{
    const auto *receipt = receiptOf(id);
    return receipt ? result(*receipt) : failure(404, "Refused", "Fiş bulunamadı.");
}

Reply SandboxStockReceipts::save(const Request &request, bool create)
{
    const auto body = bodyOf(request);
    if (!body)
        return failure(400, "Refused", "İstek okunamadı.");
    if (textOf(*body, "warehouseId").empty())
        return failure(400, "Refused", "Depo seçilmedi.");
    // Type 50 is a transfer, the one type that needs a second warehouse to receive the goods.
    const auto *type = body->if_contains("type");
    if (type && type->is_int64() && type->as_int64() == 50
        && textOf(*body, "targetWarehouseId").empty())
        return failure(400, "Refused", "Hedef depo seçilmedi.");
    boost::json::object *receipt = nullptr;
    if (create) {
        // The body is checked before this point, so a refused creation leaves no half-made receipt
        // in the list.
        m_receipts.push_back(boost::json::object {{"id", "sr-new-" + std::to_string(++m_lastId)},
                                                  {"isDraft", true}});
        // Taken after the push, because adding a row may move the array's storage and leave
        // earlier pointers dangling.
        receipt = &m_receipts.back().as_object();
    } else {
        receipt = receiptOf(textOf(*body, "id"));
        if (!receipt)
            return failure(404, "Refused", "Fiş bulunamadı.");
        if (!receipt->at("isDraft").as_bool())
            return failure(400, "Refused", "İşlenmiş fiş değiştirilemez.");
    }
    copyKeys(*body, *receipt,
             {"companyPeriodId", "description", "type", "transactionDate", "warehouseId",
              "targetWarehouseId"},
             Nulls::Erase);
    (*receipt)["warehouseName"] = m_stock.warehouseName(textOf(*receipt, "warehouseId"));
    // The names are stored beside the ids and have to be refreshed with them. When the receipt has
    // no target warehouse, a name left from an earlier save is removed too.
    if (receipt->contains("targetWarehouseId"))
        (*receipt)["targetWarehouseName"]
            = m_stock.warehouseName(textOf(*receipt, "targetWarehouseId"));
    else
        receipt->erase("targetWarehouseName");
    return idResult(textOf(*receipt, "id"));
}

// `draft` is the state wanted, not the present one. Asking for the state the receipt already has
// succeeds without touching the balances.
Reply SandboxStockReceipts::process(const std::string &id, bool draft)
{
    auto *receipt = receiptOf(id);
    if (!receipt)
        return failure(404, "Refused", "Fiş bulunamadı.");
    const bool hasItems = std::any_of(m_items.begin(), m_items.end(), [&](const auto &item) {
        return textOf(item.as_object(), "stockReceiptId") == id;
    });
    // Only processing needs items; an undo goes through without any.
    if (!draft && !hasItems)
        return failure(400, "Refused", "Kalemsiz fiş işlenemez.");
    const bool wasDraft = receipt->at("isDraft").as_bool();
    // Balances move on a real change of state only, so processing the same receipt twice does not
    // count its goods twice. The move comes before the flag is set, while the receipt is still as
    // it was.
    if (wasDraft != draft)
        moveBalances(*receipt, draft);
    (*receipt)["isDraft"] = draft;
    return idResult(id);
}

void SandboxStockReceipts::moveBalances(const boost::json::object &receipt, bool undo)
{
    // A receipt processed in this run has its movements; a sample one only its balances.
    if (undo && m_stock.unbook(textOf(receipt, "id")))
        return;
    // Receipt types: entry 10 and adjustment 30 add, exit 20, loss 40 and transfer 50 take.
    constexpr std::int64_t exitType = 20, lossType = 40, transferType = 50;
    const auto *typeValue = receipt.if_contains("type");
    // A missing or non-numeric type becomes 0, which is none of the taking types, so its
    // quantities are added.
    const std::int64_t type
        = typeValue && typeValue->is_number() ? typeValue->to_number<std::int64_t>() : 0;
    const bool decreases = type == exitType || type == lossType || type == transferType;
    const std::string id = textOf(receipt, "id");
    const std::string target = textOf(receipt, "targetWarehouseId");
    for (const auto &row : m_items) {
        const auto &item = row.as_object();
        if (textOf(item, "stockReceiptId") != id)
            continue;
        // An item names its price, not its unit, so the unit is read from that price. It stays
        // empty when the price is not found.
        std::string unitId;
        if (const auto *price = m_stock.price(textOf(item, "stockPriceId")))
            unitId = textOf(*price, "measureUnitId");
        const auto *quantityValue = item.if_contains("quantity");
        const double quantity
            = quantityValue && quantityValue->is_number() ? quantityValue->to_number<double>() : 0;
        // The sign carries the direction: an item of 5 moves -5 on an exit and +5 on an entry. A
        // transfer moves -5 here and +5 in the target warehouse.
        const double moved = decreases ? -quantity : quantity;
        // The item's own warehouse wins; the receipt's is used when the item names none.
        const std::string warehouse = textOf(item, "warehouseId").empty()
            ? textOf(receipt, "warehouseId")
            : textOf(item, "warehouseId");
        // A receipt that came processed with the sample data has no movements to take off, so its
        // balances are reversed item by item. The sign stays that of the processing and the last
        // argument marks the undo: an exit of 5 passes -5 again, which lowers the "out" side
        // instead of raising the "in" side.
        if (undo) {
            m_stock.moveBalance(textOf(item, "stockId"), warehouse, unitId, moved, true);
            if (type == transferType && !target.empty())
                m_stock.moveBalance(textOf(item, "stockId"), target, unitId, -moved, true);
            continue;
        }
        // The movements' sources: entry 70, exit 80, adjustment 90, loss 100, transfer 110; each
        // dated by its receipt.
        const boost::json::object about {{"documentId", id},
                                         {"source", 60 + type},
                                         {"invoiceDocNo", textOf(receipt, "docNo")},
                                         {"unitPrice", numberOf(item, "unitPrice")},
                                         {"createdAt", textOf(receipt, "transactionDate")}};
        m_stock.book(textOf(item, "stockId"), warehouse, unitId, moved, about);
        // Both halves of a transfer carry the same "documentId", so a single unbook of the receipt
        // takes both back.
        if (type == transferType && !target.empty())
            m_stock.book(textOf(item, "stockId"), target, unitId, -moved, about);
    }
}

// Only a draft can go, since a processed receipt has moved balances that would stay behind. It has
// to be turned back into a draft first.
Reply SandboxStockReceipts::remove(const std::string &id)
{
    const auto *receipt = receiptOf(id);
    if (!receipt)
        return failure(404, "Refused", "Fiş bulunamadı.");
    if (!receipt->at("isDraft").as_bool())
        return failure(400, "Refused", "İşlenmiş fiş silinemez.");
    // `receipt` points into this array and must not be used from here on. The items go with their
    // receipt, as nothing else would list or remove them by it.
    eraseIf(m_receipts, [&](const auto &row) { return textOf(row.as_object(), "id") == id; });
    eraseIf(m_items,
            [&](const auto &row) { return textOf(row.as_object(), "stockReceiptId") == id; });
    return result(nullptr);
}

// The names are added to a copy at each reading, so a card or warehouse renamed during the run
// shows its new name and the stored item stays as it was saved.
boost::json::object SandboxStockReceipts::itemView(const boost::json::object &item) const
{
    boost::json::object view = item;
    if (const auto stock = m_stock.card(textOf(item, "stockId"))) {
        view["stockName"] = textOf(*stock, "name");
        view["stockMeasureUnitName"] = m_stock.unitName(textOf(*stock, "measureUnitId"));
    }
    if (const auto *price = m_stock.price(textOf(item, "stockPriceId"))) {
        view["measureUnitName"] = m_stock.unitName(textOf(*price, "measureUnitId"));
        // A currency without a name leaves the key out, unlike the warehouse name below, which is
        // set even when it is empty.
        if (const std::string currency = m_stock.currencyName(price->if_contains("currencyId"));
            !currency.empty())
            view["currencyName"] = currency;
    }
    view["warehouseName"] = m_stock.warehouseName(textOf(item, "warehouseId"));
    return view;
}

// An unknown receipt id is not refused: it matches no item and gives an empty list.
Reply SandboxStockReceipts::items(const std::string &receiptId) const
{
    boost::json::array rows;
    for (const auto &item : m_items)
        if (textOf(item.as_object(), "stockReceiptId") == receiptId)
            rows.push_back(itemView(item.as_object()));
    return result(std::move(rows));
}

Reply SandboxStockReceipts::itemById(const std::string &id) const
{
    for (const auto &item : m_items)
        if (textOf(item.as_object(), "id") == id)
            return result(itemView(item.as_object()));
    return failure(404, "Refused", "Kalem bulunamadı.");
}

// The checks on the receipt and the stock come before a row is added, so a refused request leaves
// no item holding nothing but an id.
Reply SandboxStockReceipts::saveItem(const Request &request, bool create)
{
    const auto body = bodyOf(request);
    if (!body)
        return failure(400, "Refused", "İstek okunamadı.");
    const auto *receipt = receiptOf(textOf(*body, "stockReceiptId"));
    if (!receipt)
        return failure(404, "Refused", "Fiş bulunamadı.");
    if (!receipt->at("isDraft").as_bool())
        return failure(400, "Refused", "İşlenmiş fişe kalem eklenemez.");
    if (textOf(*body, "stockId").empty())
        return failure(400, "Refused", "Ürün seçilmedi.");
    boost::json::object *item = nullptr;
    if (create) {
        // Receipts and items draw from the same counter, so a receipt "sr-new-1" may be followed
        // by an item "sri-new-2".
        m_items.push_back(boost::json::object {{"id", "sri-new-" + std::to_string(++m_lastId)}});
        item = &m_items.back().as_object();
    } else {
        for (auto &row : m_items)
            if (textOf(row.as_object(), "id") == textOf(*body, "id"))
                item = &row.as_object();
        if (!item)
            return failure(404, "Refused", "Kalem bulunamadı.");
    }
    copyKeys(*body, *item,
             {"stockReceiptId", "stockId", "warehouseId", "quantity", "unitPrice", "stockPriceId",
              "currencyExchangeRate"},
             Nulls::Erase);
    return idResult(textOf(*item, "id"));
}

Reply SandboxStockReceipts::removeItem(const std::string &id)
{
    // The size before and after tells whether a row was removed, which saves a separate search for
    // the id.
    const auto before = m_items.size();
    eraseIf(m_items, [&](const auto &row) { return textOf(row.as_object(), "id") == id; });
    return before == m_items.size() ? failure(404, "Refused", "Kalem bulunamadı.")
                                    : result(nullptr);
}

} // namespace brantel::sandbox
