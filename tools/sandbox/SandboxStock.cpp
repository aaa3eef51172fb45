/*
 * Answers the sandbox's requests about stock cards, prices, warehouses, units, conversions and
 * stock movements from memory. The constructor copies the sample data into the members, routes()
 * ties each endpoint to a handler, and the handlers change those members in place, so a later
 * request sees what an earlier one did. Stored records hold mostly ids; the view methods join
 * names and totals onto a copy when answering. Quantities move through book and unbook: book
 * writes a movement and shifts the warehouse balance, unbook removes a document's movements and
 * shifts it back. Both rely on moveBalance, so movements and balances change together.
 */
#include "tools/sandbox/SandboxStock.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"
#include "tools/sandbox/SandboxWorkbook.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrlQuery>

#include <cmath>

#include <algorithm>

namespace brantel::sandbox {

namespace {

using namespace replies;

// The card fields a client may write. copyKeys takes a listed key that the body lacks off the
// stored card, so an update has to send the whole set. Keys left out here, such as id, companyId
// and amountInWarehouse, survive an update untouched.
const std::initializer_list<const char *> stockKeys = {
    "name",
    "description",
    "brandName",
    "modelName",
    "type",
    "vatPercent",
    "otvPercent",
    "isActive",
    "code",
    "otvTaxCode",
    "gtip",
    "actId",
    "measureUnitId",
    "stockTrackingEnabled",
    "stockQuantityControlEnabled",
};
// The price fields a client may write, under the same rule as stockKeys. isDefault is left out on
// purpose of the rule of one default: an update keeps the flag as it is, and setDefaultPrice moves
// it.
const std::initializer_list<const char *> priceKeys = {
    "stockId", "currencyId", "unitPrice", "description", "stockPriceTypeId", "measureUnitId",
};

} // namespace

// Copies everything out of the const data, so the run's changes stay in this object. Stocks, price
// types, warehouses and company units are kept under their company's id; balances, conversions and
// transactions under their stock's id.
SandboxStock::SandboxStock(const SandboxData &data)
{
    for (const auto &[company, list] : data.at("stock", "stocks").as_object())
        m_stocks[std::string(company)] = list.as_array();
    for (const auto &[company, list] : data.at("stock", "priceTypes").as_object())
        m_priceTypes[std::string(company)] = list.as_array();
    for (const auto &[company, list] : data.at("stock", "warehouses").as_object())
        m_warehouses[std::string(company)] = list.as_array();
    for (const auto &[stock, list] : data.at("stock", "balances").as_object())
        m_balances[std::string(stock)] = list.as_array();
    // Prices are one flat list over all companies; each names its stock by stockId, and readers
    // filter on that.
    m_prices = data.at("stock", "prices").as_array();
    // Definitions looked up by key: currencies by their id written as text, units by their id with
    // the name as value.
    m_currencies = data.at("stock", "currencies").as_object();
    m_units = data.at("stock", "units").as_object();
    for (const auto &[stock, list] : data.at("stock", "conversions").as_object())
        m_conversions[std::string(stock)] = list.as_array();
    for (const auto &[stock, list] : data.at("stock", "transactions").as_object())
        m_transactions[std::string(stock)] = list.as_array();
    for (const auto &[company, list] : data.at("stock", "companyUnits").as_object())
        m_companyUnits[std::string(company)] = list.as_array();
}

// Each handler holds a bare pointer to this object, so the object must outlive the routes and must
// not move. The transaction list and its export are POST because their filter comes in the body.
// No entry sets `open`, so each one needs a signed-in user's token.
std::vector<Route> SandboxStock::routes()
{
    const QString stock = paths::StockApi::base;
    const QString query = paths::StockQueryApi::base;
    const QString price = paths::StockPriceApi::base;
    const QString warehouse = paths::WarehouseApi::base;
    const QString conversion = paths::StockMeasurementConversionApi::base;
    const QString unit = paths::CompanyMeasurementUnitApi::base;
    // Wildcards first: a later, more particular route wins over them.
    return {
        {"DELETE", paths::StockApi::deleteStock, bound(this, &SandboxStock::deleteStock)},
        {"POST", paths::StockApi::setActive, bound(this, &SandboxStock::setStockActive)},
        {"POST", paths::StockApi::createStock, bound(this, &SandboxStock::createStock)},
        {"PUT", paths::StockApi::updateStock, bound(this, &SandboxStock::updateStock)},
        {"GET", paths::StockApi::getStockBalances, bound(this, &SandboxStock::balances)},
        {"GET", paths::StockQueryApi::getStocks, bound(this, &SandboxStock::stocks)},
        {"GET", paths::StockQueryApi::getStockById, bound(this, &SandboxStock::stockById)},
        {"GET", paths::StockPriceApi::getStockPrices, bound(this, &SandboxStock::prices)},
        {"GET", paths::StockPriceApi::getStockPriceById, bound(this, &SandboxStock::priceById)},
        {"POST", paths::StockPriceApi::createStockPrice, bound(this, &SandboxStock::createPrice)},
        {"PUT", paths::StockPriceApi::updateStockPrice, bound(this, &SandboxStock::updatePrice)},
        {"POST", paths::StockPriceApi::setDefault, bound(this, &SandboxStock::setDefaultPrice)},
        {"DELETE", paths::StockPriceApi::deleteStockPrice, bound(this, &SandboxStock::deletePrice)},
        {"GET", paths::StockPriceTypeApi::getStockPriceTypes,
         bound(this, &SandboxStock::priceTypes)},
        {"GET", paths::StockMeasurementConversionApi::getByStockId,
         bound(this, &SandboxStock::conversions)},
        {"POST", paths::StockMeasurementConversionApi::createStockMeasurementConversion,
         bound(this, &SandboxStock::createConversion)},
        {"PUT", paths::StockMeasurementConversionApi::updateStockMeasurementConversion,
         bound(this, &SandboxStock::updateConversion)},
        {"DELETE", paths::StockMeasurementConversionApi::deleteStockMeasurementConversion,
         bound(this, &SandboxStock::deleteConversion)},
        {"POST", paths::StockApi::getStockTransactions, bound(this, &SandboxStock::transactions)},
        {"POST", paths::StockApi::exportStockTransactionDocument,
         bound(this, &SandboxStock::exportTransactions)},
        {"GET", paths::CompanyMeasurementUnitApi::getCompanyMeasurementUnits,
         bound(this, &SandboxStock::companyUnits)},
        {"POST", paths::CompanyMeasurementUnitApi::createCompanyMeasurementUnit,
         bound(this, &SandboxStock::createCompanyUnit)},
        {"PUT", paths::CompanyMeasurementUnitApi::updateCompanyMeasurementUnit,
         bound(this, &SandboxStock::updateCompanyUnit)},
        {"DELETE", paths::CompanyMeasurementUnitApi::deleteCompanyMeasurementUnit,
         bound(this, &SandboxStock::deleteCompanyUnit)},
        {"GET", paths::WarehouseApi::getWarehouses, bound(this, &SandboxStock::warehouses)},
        {"POST", paths::WarehouseApi::createWarehouse, bound(this, &SandboxStock::createWarehouse)},
        {"PUT", paths::WarehouseApi::updateWarehouse, bound(this, &SandboxStock::updateWarehouse)},
        {"POST", paths::WarehouseApi::setActive, bound(this, &SandboxStock::setWarehouseActive)},
        {"DELETE", paths::WarehouseApi::deleteWarehouse,
         bound(this, &SandboxStock::deleteWarehouse)},
    };
}

// One counter serves every kind of record, so a number is not used twice even across prefixes.
// With the counter at 4, a new stock gets "stk-run-5" and the price made next "sp-run-6".
std::string SandboxStock::nextId(const char *prefix)
{
    return std::string(prefix) + "-run-" + std::to_string(++m_lastId);
}

// Searches every company's list, as the callers have just the id. The pointer leads into the
// stored array: changes through it last, and adding to or erasing from that company's list can
// leave it dangling. Null when no card has the id.
boost::json::object *SandboxStock::stockOf(const std::string &id)
{
    for (auto &[company, list] : m_stocks)
        for (auto &stock : list)
            if (textOf(stock.as_object(), "id") == id)
                return &stock.as_object();
    return nullptr;
}

const boost::json::object *SandboxStock::stockOf(const std::string &id) const
{
    // The cast holds because the other overload changes nothing itself, and the result goes back
    // to the caller as const.
    return const_cast<SandboxStock *>(this)->stockOf(id);
}

// The price as it is answered: a copy with the names its ids stand for. They are looked up anew
// each time, so a renamed stock shows its new name in the next answer. An id without a match
// leaves its name field as the record has it.
boost::json::object SandboxStock::priceView(const boost::json::object &price) const
{
    boost::json::object view = price;
    const auto *currencyId = price.if_contains("currencyId");
    // JSON object keys are text, so a currencyId of 3 is looked up as "3". An id that is missing
    // or not a whole number finds no currency.
    const std::string key = currencyId && currencyId->is_int64()
        ? std::to_string(currencyId->as_int64())
        : std::string();
    if (const auto *currency = m_currencies.if_contains(key)) {
        view["currencyCode"] = currency->at("code");
        view["currencyName"] = currency->at("name");
        view["currencySymbol"] = currency->at("symbol");
    }
    if (const auto *unit = m_units.if_contains(textOf(price, "measureUnitId")))
        view["measureUnitName"] = *unit;
    // The writable price fields name no company, so the types of all companies are searched for
    // the id.
    for (const auto &[company, types] : m_priceTypes)
        for (const auto &type : types)
            if (textOf(type.as_object(), "id") == textOf(price, "stockPriceTypeId"))
                view["stockPriceTypeName"] = type.at("typeName");
    if (const auto *stock = stockOf(textOf(price, "stockId")))
        view["stockName"] = stock->at("name");
    return view;
}

// The card as the list and the single lookup answer it: a copy with the unit's name, its prices
// and its stock in hand. The unit's name goes under "measurementUnitName" here, while priceView
// writes "measureUnitName"; the two keys are not interchangeable.
boost::json::object SandboxStock::stockView(const boost::json::object &stock) const
{
    boost::json::object view = stock;
    if (const auto *unit = m_units.if_contains(textOf(stock, "measureUnitId")))
        view["measurementUnitName"] = *unit;
    // Collected from the flat price list on every call; a stock without prices still answers an
    // empty array.
    boost::json::array prices;
    for (const auto &price : m_prices)
        if (textOf(price.as_object(), "stockId") == textOf(stock, "id"))
            prices.push_back(priceView(price.as_object()));
    view["prices"] = std::move(prices);
    // The card shows what all its warehouses hold: summed exactly, whole only on the wire.
    if (const auto found = m_balances.find(textOf(stock, "id"));
        found != m_balances.end() && !found->second.empty()) {
        // Rounding comes after the sum: 2.4 and 3.4 make 5.8 and answer 6, where rounding each row
        // first would give 5. llround takes halves away from zero. With no balance rows the card
        // keeps its stored amountInWarehouse.
        double held = 0;
        for (const auto &row : found->second)
            held += numberOf(row.as_object(), "rem");
        view["amountInWarehouse"] = std::int64_t(std::llround(held));
    }
    return view;
}

// The same view the endpoints answer, as a copy the caller may keep while the stock changes; none
// for an unknown id.
std::optional<boost::json::object> SandboxStock::card(const std::string &stockId) const
{
    const auto *stock = stockOf(stockId);
    return stock ? std::optional(stockView(*stock)) : std::nullopt;
}

// The stored price itself, without the names priceView adds; null for an unknown id. The pointer
// leads into m_prices, so use it before a price is added or deleted.
const boost::json::object *SandboxStock::price(const std::string &priceId) const
{
    for (const auto &price : m_prices)
        if (textOf(price.as_object(), "id") == priceId)
            return &price.as_object();
    return nullptr;
}

// Empty for an unknown unit; movements and balance rows then carry an empty name.
std::string SandboxStock::unitName(const std::string &unitId) const
{
    const auto *name = m_units.if_contains(unitId);
    return name && name->is_string() ? std::string(name->as_string()) : std::string();
}

// Takes the pointer as if_contains returns it, so a missing key may be passed straight on and
// gives an empty name. Unlike priceView it also accepts a whole number held as a double, 3.0 as 3;
// to_number throws for one such as 2.5.
std::string SandboxStock::currencyName(const boost::json::value *currencyId) const
{
    if (!currencyId || !currencyId->is_number())
        return {};
    const auto *currency
        = m_currencies.if_contains(std::to_string(currencyId->to_number<std::int64_t>()));
    return currency && currency->is_object() ? textOf(currency->as_object(), "name")
                                             : std::string();
}

// The empty answer also means that there is no such warehouse, and moveBalance depends on it to
// leave unknown warehouses alone.
std::string SandboxStock::warehouseName(const std::string &warehouseId) const
{
    for (const auto &[company, list] : m_warehouses)
        for (const auto &warehouse : list)
            if (textOf(warehouse.as_object(), "id") == warehouseId)
                return textOf(warehouse.as_object(), "name");
    return {};
}

// How many of the stock's own unit one of the given unit holds: multiplier over divider. A box
// with multiplier 12 and divider 1 gives 12, a piece with 1 and 4 gives 0.25. The factor is 1 for
// an unknown stock, an empty unit, the stock's own unit and a unit without a conversion.
double SandboxStock::baseUnitsIn(const std::string &stockId, const std::string &unitId) const
{
    const auto *stock = stockOf(stockId);
    if (!stock || unitId.empty() || unitId == textOf(*stock, "measureUnitId"))
        return 1;
    const auto found = m_conversions.find(stockId);
    if (found != m_conversions.end())
        for (const auto &row : found->second) {
            const auto &conversion = row.as_object();
            if (textOf(conversion, "measureUnitId") == unitId) {
                // A divider that is missing or 0 counts as 1, which keeps the factor finite.
                const double divider = numberOf(conversion, "divider", 1);
                return numberOf(conversion, "multiplier", 1) / (divider ? divider : 1);
            }
        }
    return 1;
}

// Filters the company's cards, sorts them, then cuts the page. An empty filter lets every card
// through, and a card has to pass all the given ones. An unknown company answers an empty page
// with a count of 0.
Reply SandboxStock::stocks(const Request &request) const
{
    const std::string company = queryValue(request, "CompanyId").toStdString();
    // The two search texts are joined into one: with "ab" and "cd" both given, a card must contain
    // "abcd". The text may stand anywhere in the name or the code, in either case.
    const QString text
        = (queryValue(request, "CriteriaStr") + queryValue(request, "Name")).toLower();
    // The query may repeat Types; a card passes when its type is one of them.
    const QStringList types = request.query.allQueryItemValues(QStringLiteral("Types"));
    const QString vat = queryValue(request, "VatPercent");
    const QString active = queryValue(request, "IsActive");
    boost::json::array matching;
    const auto found = m_stocks.find(company);
    if (found != m_stocks.end()) {
        for (const auto &value : found->second) {
            const auto &stock = value.as_object();
            const QString name = QString::fromStdString(textOf(stock, "name")).toLower();
            const QString code = QString::fromStdString(textOf(stock, "code")).toLower();
            if (!text.isEmpty() && !name.contains(text) && !code.contains(text))
                continue;
            if (!types.isEmpty()
                && !types.contains(QString::number(stock.at("type").to_number<int>())))
                continue;
            // Compared as numbers within a small tolerance, so a stored 20 matches both "20" and
            // "20.0" and a binary fraction does not miss its own value.
            if (!vat.isEmpty()
                && std::abs(stock.at("vatPercent").to_number<double>() - vat.toDouble()) > 1e-9)
                continue;
            // Any text other than "true" asks for the inactive cards.
            if (!active.isEmpty() && stock.at("isActive").as_bool() != (active == u"true"))
                continue;
            matching.push_back(stockView(stock));
        }
    }
    // Sorted before the page is cut, by the locale's alphabet, so that consecutive pages continue
    // one another whatever order the cards were added in.
    std::sort(matching.begin(), matching.end(), [](const auto &a, const auto &b) {
        return QString::fromStdString(textOf(a.as_object(), "name"))
                   .localeAwareCompare(QString::fromStdString(textOf(b.as_object(), "name")))
            < 0;
    });
    // A negative or unreadable skip starts at the first card. A page size that is missing,
    // unreadable or below 1 becomes 1. With a skip of 20 and a size of 10 over 25 matches, the
    // page holds the cards at 20 to 24.
    const int skip = std::max(0, queryValue(request, "SkipCount").toInt());
    const int take = std::max(1, queryValue(request, "MaxResultCount").toInt());
    boost::json::array page;
    for (int index = skip; index < int(matching.size()) && index < skip + take; ++index)
        page.push_back(matching[index]);
    // The count is of all the matches, not of this page, so the client can tell how many pages
    // there are.
    return paged(std::move(page), matching.size());
}

// The id is the last but one segment of the path; another segment follows it.
Reply SandboxStock::stockById(const Request &request) const
{
    const auto *stock = stockOf(segment(request.path, 1));
    return stock ? result(stockView(*stock)) : refusal(404, "No such stock.");
}

// Stores a new card under its company and, when the body has a "price" object, its first prices.
// The checks come before any change, so a refused request leaves nothing behind and uses up no id.
Reply SandboxStock::createStock(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "name").empty() || textOf(*body, "companyId").empty())
        return refusal(400, "A stock needs a name and a company.");
    // Starts from an empty record, so body fields outside stockKeys are not stored; the id and the
    // company are set separately.
    boost::json::object stock;
    copyKeys(*body, stock, stockKeys);
    const std::string id = nextId("stk");
    stock["id"] = id;
    stock["companyId"] = textOf(*body, "companyId");
    // Stands in the answers until the stock gets its first balance row; stockView sums the rows
    // from then on.
    stock["amountInWarehouse"] = 0;
    // The index creates the list for a company that has no stock yet.
    m_stocks[textOf(*body, "companyId")].push_back(stock);
    // The default price becomes one sale and one purchase price in the stock's unit.
    if (const auto *price = body->if_contains("price"); price && price->is_object()) {
        const auto &defaults = price->as_object();
        const std::string tag = textOf(*body, "companyId");
        // Each kind pairs the prefix of its keys with the number of its price type: "sale" reads
        // saleCurrencyId and saleUnitPrice and looks for the type numbered 20, "purchase" does the
        // same with 10.
        for (const auto &[kind, typeValue] : {std::pair {"sale", 20}, std::pair {"purchase", 10}}) {
            const std::string currencyKey = std::string(kind) + "CurrencyId";
            const std::string amountKey = std::string(kind) + "UnitPrice";
            // A kind without a currency gets no price; the other kind is still made.
            if (!defaults.if_contains(currencyKey))
                continue;
            // Stays empty when the company has no price type of this number; the price is stored
            // all the same.
            std::string typeId;
            for (const auto &type : m_priceTypes[tag])
                if (type.at("type").to_number<int>() == typeValue)
                    typeId = textOf(type.as_object(), "id");
            // These are the first prices of a new stock, so they start as the defaults, whereas
            // createPrice adds its own as not default. A missing amount is stored as 0.
            addPrice({{"id", nextId("sp")},
                      {"stockId", id},
                      {"currencyId", defaults.at(currencyKey)},
                      {"unitPrice", defaults.contains(amountKey) ? defaults.at(amountKey) : 0.0},
                      {"stockPriceTypeId", typeId},
                      {"measureUnitId", textOf(defaults, "measureUnitId")},
                      {"isDefault", true}});
        }
    }
    return result(boost::json::object {{"id", id}});
}

// The one place where a price joins the list. The append may move the stored prices, so no pointer
// or reference into m_prices may be used across this call.
void SandboxStock::addPrice(boost::json::object price)
{
    m_prices.push_back(std::move(price));
}

Reply SandboxStock::updateStock(const Request &request)
{
    const auto body = bodyOf(request);
    // An unreadable body and an unknown id both end up as null here, and so get the same 404.
    auto *stock = body ? stockOf(textOf(*body, "id")) : nullptr;
    if (!stock)
        return refusal(404, "No such stock.");
    // Checked before the copy, so a refused update leaves the card as it was.
    if (textOf(*body, "name").empty())
        return refusal(400, "A stock needs a name.");
    copyKeys(*body, *stock, stockKeys);
    return result(boost::json::object {{"id", textOf(*body, "id")}});
}

// The id is the last segment of the path.
Reply SandboxStock::deleteStock(const Request &request)
{
    const std::string id = segment(request.path, 0);
    for (auto &[company, list] : m_stocks) {
        // The size before and after tells whether this company had the card; the search ends with
        // the first list that shrank.
        const auto before = list.size();
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&id](const auto &s) { return textOf(s.as_object(), "id") == id; }),
            list.end());
        if (list.size() != before)
            return result(nullptr);
    }
    return refusal(404, "No such stock.");
}

// Expects a path ending in "<id>/set-active" and takes the new state from the query. A missing
// isActive counts as false and so switches the card off.
Reply SandboxStock::setStockActive(const Request &request)
{
    auto *stock = stockOf(segment(request.path, 1));
    if (!stock || segment(request.path, 0) != "set-active")
        return refusal(404, "No such stock.");
    (*stock)["isActive"] = queryFlag(request, "isActive");
    return result(nullptr);
}

// A stock that has no balance rows, or is unknown, answers an empty list rather than a 404. All
// rows come in one page.
Reply SandboxStock::balances(const Request &request) const
{
    const auto found = m_balances.find(queryValue(request, "StockId").toStdString());
    const boost::json::array rows
        = found != m_balances.end() ? found->second : boost::json::array();
    return paged(rows, rows.size());
}

// Query keys are case-sensitive: this handler reads "stockId", balances reads "StockId".
Reply SandboxStock::prices(const Request &request) const
{
    const std::string stockId = queryValue(request, "stockId").toStdString();
    boost::json::array list;
    for (const auto &price : m_prices)
        if (textOf(price.as_object(), "stockId") == stockId)
            list.push_back(priceView(price.as_object()));
    return result(std::move(list));
}

// The id is the last but one segment of the path, as in stockById.
Reply SandboxStock::priceById(const Request &request) const
{
    const std::string id = segment(request.path, 1);
    for (const auto &price : m_prices)
        if (textOf(price.as_object(), "id") == id)
            return result(priceView(price.as_object()));
    return refusal(404, "No such price.");
}

Reply SandboxStock::createPrice(const Request &request)
{
    const auto body = bodyOf(request);
    // The stock has to exist already; for the amount it is enough that the key is present.
    if (!body || !stockOf(textOf(*body, "stockId")) || !body->if_contains("unitPrice"))
        return refusal(400, "A price needs a stock and an amount.");
    boost::json::object price;
    copyKeys(*body, price, priceKeys);
    const std::string id = nextId("sp");
    price["id"] = id;
    // A new price does not take the default over from another one; that is left to
    // setDefaultPrice.
    price["isDefault"] = false;
    addPrice(std::move(price));
    return result(boost::json::object {{"id", id}});
}

// Replaces the writable fields, again dropping those the body lacks, and keeps the id and the
// default flag.
Reply SandboxStock::updatePrice(const Request &request)
{
    const auto body = bodyOf(request);
    const std::string id = body ? textOf(*body, "id") : std::string();
    for (auto &price : m_prices)
        if (textOf(price.as_object(), "id") == id) {
            copyKeys(*body, price.as_object(), priceKeys);
            return result(boost::json::object {{"id", id}});
        }
    return refusal(404, "No such price.");
}

// Makes one price the default among those of the same stock and price type; the defaults of other
// types stay, so a sale and a purchase default can stand side by side.
Reply SandboxStock::setDefaultPrice(const Request &request)
{
    const std::string id = segment(request.path, 1);
    boost::json::object *chosen = nullptr;
    for (auto &price : m_prices)
        if (textOf(price.as_object(), "id") == id)
            chosen = &price.as_object();
    // Both the id and the path's last segment are checked before any flag is touched, so a refusal
    // changes nothing.
    if (!chosen || segment(request.path, 0) != "set-default")
        return refusal(404, "No such price.");
    // One default per stock and price type.
    for (auto &price : m_prices) {
        // The chosen price matches itself and is cleared here too, so its flag has to be set after
        // the loop. The pointer stays good because the loop changes values and not the list's
        // size.
        auto &other = price.as_object();
        if (textOf(other, "stockId") == textOf(*chosen, "stockId")
            && textOf(other, "stockPriceTypeId") == textOf(*chosen, "stockPriceTypeId"))
            other["isDefault"] = false;
    }
    (*chosen)["isDefault"] = true;
    return result(nullptr);
}

Reply SandboxStock::deletePrice(const Request &request)
{
    const std::string id = segment(request.path, 0);
    // An unchanged size after the erase means that no price had the id.
    const auto before = m_prices.size();
    m_prices.erase(
        std::remove_if(m_prices.begin(), m_prices.end(),
                       [&id](const auto &p) { return textOf(p.as_object(), "id") == id; }),
        m_prices.end());
    return m_prices.size() != before ? result(nullptr) : refusal(404, "No such price.");
}

// A company without price types answers an empty list, not a refusal.
Reply SandboxStock::priceTypes(const Request &request) const
{
    const auto found = m_priceTypes.find(queryValue(request, "companyId").toStdString());
    return result(found != m_priceTypes.end() ? found->second : boost::json::array());
}

// Finds the warehouse among all companies. When companyId is given it receives the owner, which
// callers need to reach the company's other warehouses; it is left unchanged when nothing is
// found.
boost::json::object *SandboxStock::warehouseOf(const std::string &id, std::string *companyId)
{
    for (auto &[company, list] : m_warehouses)
        for (auto &warehouse : list)
            if (textOf(warehouse.as_object(), "id") == id) {
                if (companyId)
                    *companyId = company;
                return &warehouse.as_object();
            }
    return nullptr;
}

Reply SandboxStock::warehouses(const Request &request) const
{
    const auto found = m_warehouses.find(queryValue(request, "companyId").toStdString());
    const bool withDisabled = queryFlag(request, "includeDeactivated");
    boost::json::array list;
    if (found != m_warehouses.end())
        for (const auto &warehouse : found->second) {
            const auto *active = warehouse.as_object().if_contains("isActive");
            // Hides a warehouse just when its isActive is the Boolean false; one without the flag
            // counts as active.
            if (withDisabled || !active || !active->is_bool() || active->as_bool())
                list.push_back(warehouse);
        }
    return result(std::move(list));
}

Reply SandboxStock::createWarehouse(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "name").empty() || textOf(*body, "companyId").empty())
        return refusal(400, "A warehouse needs a name and a company.");
    const std::string id = nextId("wh");
    // Creates the company's list if it has none. The new record's isDefault is worked out before
    // the append, so the first warehouse finds the list empty and becomes the default, and later
    // ones do not.
    auto &list = m_warehouses[textOf(*body, "companyId")];
    list.push_back(boost::json::object {{"id", id},
                                        {"name", textOf(*body, "name")},
                                        {"companyId", textOf(*body, "companyId")},
                                        {"isDefault", list.empty()},
                                        {"isActive", true}});
    return result(boost::json::object {{"id", id}});
}

// Changes the name alone; the default and active flags have their own requests.
Reply SandboxStock::updateWarehouse(const Request &request)
{
    const auto body = bodyOf(request);
    auto *warehouse = body ? warehouseOf(textOf(*body, "id")) : nullptr;
    if (!warehouse)
        return refusal(404, "No such warehouse.");
    if (textOf(*body, "name").empty())
        return refusal(400, "A warehouse needs a name.");
    (*warehouse)["name"] = textOf(*body, "name");
    return result(boost::json::object {{"id", textOf(*body, "id")}});
}

Reply SandboxStock::setWarehouseActive(const Request &request)
{
    // One route brings both requests here, told apart by the path's last segment. This test has to
    // come first, since the check below refuses anything but "set-active".
    if (segment(request.path, 0) == "set-default")
        return setDefaultWarehouse(request);
    auto *warehouse = warehouseOf(segment(request.path, 1));
    if (!warehouse || segment(request.path, 0) != "set-active")
        return refusal(404, "No such warehouse.");
    (*warehouse)["isActive"] = queryFlag(request, "isActive");
    return result(nullptr);
}

// Clears the flag on all the company's warehouses, the chosen one included, and then sets it, so
// exactly one of them is the default afterwards. Other companies keep theirs.
Reply SandboxStock::setDefaultWarehouse(const Request &request)
{
    std::string company;
    auto *warehouse = warehouseOf(segment(request.path, 1), &company);
    if (!warehouse)
        return refusal(404, "No such warehouse.");
    for (auto &other : m_warehouses[company])
        other.as_object()["isDefault"] = false;
    (*warehouse)["isDefault"] = true;
    return result(nullptr);
}

Reply SandboxStock::deleteWarehouse(const Request &request)
{
    std::string company;
    auto *warehouse = warehouseOf(segment(request.path, 0), &company);
    if (!warehouse)
        return refusal(404, "No such warehouse.");
    // Keeps a default in place for book, which falls back on it when a movement names no
    // warehouse. The flag is read with at(), so each warehouse record has to carry isDefault.
    if (warehouse->at("isDefault").as_bool())
        return refusal(400, "The default warehouse cannot be deleted.");
    // This is the array that `warehouse` points into, so the pointer must not be used after the
    // erase.
    auto &list = m_warehouses[company];
    const std::string id = segment(request.path, 0);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&id](const auto &w) { return textOf(w.as_object(), "id") == id; }),
               list.end());
    return result(nullptr);
}

// Adds the unit's name under "measurementName", a different key again from those of the stock and
// price views.
boost::json::object SandboxStock::conversionView(const boost::json::object &conversion) const
{
    boost::json::object view = conversion;
    if (const auto *name = m_units.if_contains(textOf(conversion, "measureUnitId")))
        view["measurementName"] = *name;
    return view;
}

// The stock's id is the last segment of the path; a stock without conversions answers an empty
// list.
Reply SandboxStock::conversions(const Request &request) const
{
    boost::json::array list;
    const auto found = m_conversions.find(segment(request.path, 0));
    if (found != m_conversions.end())
        for (const auto &conversion : found->second)
            list.push_back(conversionView(conversion.as_object()));
    return result(list);
}

Reply SandboxStock::createConversion(const Request &request)
{
    const auto body = bodyOf(request);
    // The unit and an existing stock are required. The multiplier and divider may be missing, as
    // baseUnitsIn reads each of them as 1 then.
    if (!body || textOf(*body, "measureUnitId").empty() || !stockOf(textOf(*body, "stockId")))
        return refusal(400, "Birim ve stok seçilmelidir.");
    boost::json::object conversion;
    conversion["id"] = nextId("cnv");
    copyKeys(*body, conversion, {"stockId", "measureUnitId", "multiplier", "divider"});
    m_conversions[textOf(*body, "stockId")].push_back(conversion);
    return result(boost::json::object {{"id", conversion["id"]}});
}

// Finds the conversion by its own id among all stocks. stockId is not among the copied keys,
// because the list is kept under that id and the record would otherwise name a stock it is not
// filed under.
Reply SandboxStock::updateConversion(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    for (auto &[stock, list] : m_conversions)
        for (auto &conversion : list)
            if (textOf(conversion.as_object(), "id") == textOf(*body, "id")) {
                copyKeys(*body, conversion.as_object(), {"measureUnitId", "multiplier", "divider"});
                return result(boost::json::object {{"id", textOf(*body, "id")}});
            }
    return refusal(404, "Birim çevrimi bulunamadı.");
}

Reply SandboxStock::deleteConversion(const Request &request)
{
    const std::string id = segment(request.path, 0);
    for (auto &[stock, list] : m_conversions)
        for (auto it = list.begin(); it != list.end(); ++it)
            if (textOf(it->as_object(), "id") == id) {
                // The erase invalidates the iterator, so the loop must be left right after it.
                list.erase(it);
                return result(nullptr);
            }
    return refusal(404, "Birim çevrimi bulunamadı.");
}

// Lists one stock's movements that pass every given filter, with the sum of their amounts. Empty
// texts filter nothing, and an unknown stock answers an empty list with a total of 0.
Reply SandboxStock::transactions(const Request &request) const
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    const std::string stockId = textOf(*body, "stockId");
    const std::string start = textOf(*body, "startDate");
    const std::string end = textOf(*body, "endDate");
    const std::string warehouseId = textOf(*body, "warehouseId");
    const std::string unitId = textOf(*body, "tranMeasureUnitId");
    const auto *source = body->if_contains("rootSource");
    boost::json::array items;
    double total = 0;
    const auto found = m_transactions.find(stockId);
    if (found != m_transactions.end())
        for (const auto &value : found->second) {
            const auto &item = value.as_object();
            // The days asked for are this machine's wall clock; a movement's stamp is an instant.
            const QDateTime at = QDateTime::fromString(
                QString::fromStdString(textOf(item, "createdAt")), Qt::ISODateWithMs);
            const QDateTime startFields = wallClockFields(QString::fromStdString(start));
            const QDateTime endFields = wallClockFields(QString::fromStdString(end));
            // A movement whose stamp cannot be read is not tested against the days and stays in
            // the list.
            if (at.isValid()) {
                // Turns the instant into this machine's wall clock and marks it UTC, the same form
                // wallClockFields gives the two ends, so that they compare as they read. On a
                // clock three hours ahead, a movement stamped 22:30Z counts as 01:30 of the next
                // day.
                const QDateTime local = at.toLocalTime();
                const QDateTime fields(local.date(), local.time(), QTimeZone::utc());
                if ((startFields.isValid() && fields < startFields)
                    || (endFields.isValid() && fields > endFields))
                    continue;
            }
            if (!warehouseId.empty() && textOf(item, "warehouseId") != warehouseId)
                continue;
            if (!unitId.empty() && textOf(item, "tranMeasureUnitId") != unitId)
                continue;
            // A rootSource that is missing, null or not a whole number asks for all sources. When
            // it is given, at() needs every movement to carry a "source".
            if (source && source->is_int64() && item.at("source") != *source)
                continue;
            items.push_back(item);
            // Booked amounts carry no sign, so what came in and what went out both add to the
            // total.
            total += item.at("amount").to_number<double>();
        }
    boost::json::object tran {
        {"stockId", stockId},        {"companyPeriodId", textOf(*body, "companyPeriodId")},
        {"currencyCode", "TRY"},     {"itemsCount", items.size()},
        {"itemsAmountTotal", total}, {"items", items}};
    return result(tran);
}

// Calls the list's handler and reads its answer back, so the sheet and the list cannot differ in
// their filtering.
Reply SandboxStock::exportTransactions(const Request &request) const
{
    // The movements the list shows for the same filter, as a sheet.
    const Reply listed = transactions(request);
    // A refusal goes to the client as it is, in place of a workbook.
    if (listed.status != 200)
        return listed;
    // The parsed document is a temporary, so the data is kept as an object of its own and not as a
    // reference.
    const auto tran = boost::json::parse(listed.body.toStdString()).at("data").as_object();
    QList<QVariantList> rows {{QStringLiteral("Tarih"), QStringLiteral("Belge No"),
                               QStringLiteral("Depo"), QStringLiteral("Cari"),
                               QStringLiteral("Miktar"), QStringLiteral("Birim"),
                               QStringLiteral("Birim Fiyat"), QStringLiteral("Tutar")}};
    for (const auto &entry : tran.at("items").as_array()) {
        const auto &item = entry.as_object();
        // The date column is the first ten characters of the stamp. The quantity is printed with
        // its direction, 5 with a multiplier of -1 as -5, while the amount stays unsigned.
        rows.append({QString::fromStdString(textOf(item, "createdAt")).left(10),
                     QString::fromStdString(textOf(item, "invoiceDocNo")),
                     QString::fromStdString(textOf(item, "warehouseName")),
                     QString::fromStdString(textOf(item, "actName")),
                     numberOf(item, "quantity") * numberOf(item, "multiplier", 1),
                     QString::fromStdString(textOf(item, "tranMeasureUnitName")),
                     numberOf(item, "unitPrice"), numberOf(item, "amount")});
    }
    Reply reply;
    reply.body = excelWorkbook(QStringLiteral("Stok Hareketleri"), rows);
    reply.contentType = excelContentType;
    return reply;
}

// Shifts one warehouse's balance by a signed quantity, positive coming in and negative going out.
// Two boxes of 12 going out are -24: quantityOut grows by 24 and rem falls by 24. Taking them back
// passes the same -2 with takeBack set, which undoes both. An unknown stock or warehouse changes
// nothing.
void SandboxStock::moveBalance(const std::string &stockId, const std::string &warehouseId,
                               const std::string &unitId, double quantity, bool takeBack)
{
    const auto *stock = stockOf(stockId);
    // The local name hides the method, hence the explicit this.
    const std::string warehouseName = this->warehouseName(warehouseId);
    if (!stock || warehouseName.empty())
        return;
    const std::string baseUnit = textOf(*stock, "measureUnitId");
    // Balances are held in the stock's own unit, so movements in different units add up in one
    // row.
    const double base = quantity * baseUnitsIn(stockId, unitId);
    boost::json::array &balances = m_balances[stockId];
    boost::json::object *balance = nullptr;
    for (auto &row : balances)
        if (textOf(row.as_object(), "warehouseId") == warehouseId)
            balance = &row.as_object();
    // The first movement of a stock in a warehouse opens its row at zero. The row keeps the names
    // as they are at this moment.
    if (!balance) {
        balances.push_back(boost::json::object {{"stockId", stockId},
                                                {"warehouseId", warehouseId},
                                                {"warehouseName", warehouseName},
                                                {"measureUnitId", baseUnit},
                                                {"measureUnitName", unitName(baseUnit)},
                                                {"quantityIn", 0.0},
                                                {"quantityOut", 0.0},
                                                {"rem", 0.0}});
        // Taken after the append, which may have moved the rows.
        balance = &balances.back().as_object();
    }
    // The side follows the movement's own direction and not takeBack, so a taken-back exit lowers
    // quantityOut again instead of raising quantityIn.
    const char *side = base >= 0 ? "quantityIn" : "quantityOut";
    const double sign = takeBack ? -1 : 1;
    (*balance)[side] = numberOf(*balance, side) + sign * std::abs(base);
    (*balance)["rem"] = numberOf(*balance, "rem") + sign * base;
}

// Records a signed quantity as a movement and shifts the balance with it. `about` brings what the
// document knows: unitPrice, createdAt, the documentId that unbook searches for and the source
// that the list filters by. Without a stock or a warehouse nothing is recorded at all.
void SandboxStock::book(const std::string &stockId, std::string warehouseId,
                        const std::string &unitId, double quantity, boost::json::object about)
{
    // Searched here rather than through stockOf because the owning company is needed as well, to
    // look among its warehouses.
    const boost::json::object *stock = nullptr;
    std::string company;
    for (const auto &[owner, list] : m_stocks)
        for (const auto &row : list)
            if (textOf(row.as_object(), "id") == stockId) {
                stock = &row.as_object();
                company = owner;
            }
    if (!stock)
        return;
    std::string warehouseName;
    for (const auto &row : m_warehouses[company]) {
        const auto &warehouse = row.as_object();
        // An empty id takes the default warehouse. The id is filled in before the comparison
        // below, so the same pass also picks up the name.
        if (warehouseId.empty() && flagOf(warehouse, "isDefault"))
            warehouseId = textOf(warehouse, "id");
        if (textOf(warehouse, "id") == warehouseId)
            warehouseName = textOf(warehouse, "name");
    }
    // Covers a company without a default and an id that is not one of its warehouses; it returns
    // before the balance moves, so no shift is left without a movement.
    if (warehouseName.empty())
        return;
    moveBalance(stockId, warehouseId, unitId, quantity);
    const std::string baseUnit = textOf(*stock, "measureUnitId");
    // A movement without a unit is in the stock's own unit, which makes its conversion factor 1.
    const std::string tranUnit = unitId.empty() ? baseUnit : unitId;
    const double unitPrice = numberOf(about, "unitPrice");
    // Quantity and amount are stored without a sign and the direction in multiplier: -3 at a price
    // of 10 gives quantity 3, amount 30 and multiplier -1. unbook multiplies the two to get -3
    // back.
    boost::json::object movement {
        {"warehouseId", warehouseId},
        {"warehouseName", warehouseName},
        {"stockId", stockId},
        {"stockName", textOf(*stock, "name")},
        {"stockDefaultMeasureUnitId", baseUnit},
        {"stockDefaultMeasureUnitName", unitName(baseUnit)},
        {"tranMeasureUnitId", tranUnit},
        {"tranMeasureUnitName", unitName(tranUnit)},
        {"measureUnitConversionMultiplier", baseUnitsIn(stockId, tranUnit)},
        {"measureUnitConversionDivider", 1},
        {"unitPrice", unitPrice},
        {"quantity", std::abs(quantity)},
        {"amount", std::abs(quantity) * unitPrice},
        {"multiplier", quantity >= 0 ? 1 : -1},
        {"transCurrencyCode", "TRY"},
        {"currencyExchangeRate", 1}};
    // Runs after the defaults, so a key in `about` replaces the value set above. Replacing
    // warehouseId, tranMeasureUnitId, quantity or multiplier would also change what unbook takes
    // off the balance later.
    for (const auto &[key, value] : about)
        movement[key] = value;
    // Stamped, as the service stamps its records, at the instant its document's date was on
    // this machine's clock: a note dated 17:56 lists its movement at 17:56.
    movement["createdAt"] = stampOfWallClock(textOf(movement, "createdAt"));
    m_transactions[stockId].push_back(std::move(movement));
}

// Takes all movements of the document off the books, whichever stocks they belong to, and tells
// whether there were any. A second call for the same document finds none and changes nothing.
bool SandboxStock::unbook(const std::string &documentId)
{
    bool found = false;
    // A movement without a documentId reads as empty too, so an empty id would match and remove
    // all of those.
    if (documentId.empty())
        return found;
    for (auto &[stockId, movements] : m_transactions) {
        // The header has no step because erase already returns the next movement; stepping again
        // would skip one.
        for (auto it = movements.begin(); it != movements.end();) {
            const auto &movement = it->as_object();
            if (textOf(movement, "documentId") != documentId) {
                ++it;
                continue;
            }
            // Has to come before the erase, since it reads the movement that goes. Multiplier
            // times quantity restores the signed quantity that was booked.
            moveBalance(stockId, textOf(movement, "warehouseId"),
                        textOf(movement, "tranMeasureUnitId"),
                        numberOf(movement, "multiplier", 1) * numberOf(movement, "quantity"), true);
            it = movements.erase(it);
            found = true;
        }
    }
    return found;
}

// A company without units of its own answers an empty list.
Reply SandboxStock::companyUnits(const Request &request) const
{
    const auto found = m_companyUnits.find(queryValue(request, "companyId").toStdString());
    return result(found != m_companyUnits.end() ? found->second : boost::json::array());
}

Reply SandboxStock::createCompanyUnit(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "name").empty() || textOf(*body, "companyId").empty())
        return refusal(400, "Birim adı zorunludur.");
    // The id and the flag are not among the copied keys, so the body can neither set nor remove
    // them.
    boost::json::object unit {{"id", nextId("cmu")}, {"isDefault", false}};
    copyKeys(*body, unit, {"name", "abbreviation", "code", "scheme", "companyId"});
    m_companyUnits[textOf(*body, "companyId")].push_back(unit);
    return result(boost::json::object {{"id", unit["id"]}});
}

Reply SandboxStock::updateCompanyUnit(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    // Searches just the company the body names, so a unit's id sent with another company's id gets
    // the 404.
    for (auto &unit : m_companyUnits[textOf(*body, "companyId")]) {
        auto &object = unit.as_object();
        if (textOf(object, "id") != textOf(*body, "id"))
            continue;
        // A seedId marks a system unit, which may be neither changed nor deleted.
        // createCompanyUnit does not copy that key, so units made during the run stay editable.
        if (object.contains("seedId"))
            return refusal(400, "Sistem birimleri değiştirilemez.");
        copyKeys(*body, object, {"name", "abbreviation", "code", "scheme"});
        return result(boost::json::object {{"id", textOf(*body, "id")}});
    }
    return refusal(404, "Birim bulunamadı.");
}

Reply SandboxStock::deleteCompanyUnit(const Request &request)
{
    const std::string id = segment(request.path, 0);
    // The path gives the unit's id alone, so all companies are searched, unlike in the update.
    for (auto &[company, list] : m_companyUnits)
        for (auto it = list.begin(); it != list.end(); ++it)
            if (textOf(it->as_object(), "id") == id) {
                if (it->as_object().contains("seedId"))
                    return refusal(400, "Sistem birimleri silinemez.");
                // The seedId check has to come before this, and the return right after it, because
                // the erase invalidates the iterator.
                list.erase(it);
                return result(nullptr);
            }
    return refusal(404, "Birim bulunamadı.");
}

} // namespace brantel::sandbox
