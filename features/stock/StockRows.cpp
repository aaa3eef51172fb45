/*
 * Turns stock, price, warehouse, currency and unit records into the variant maps and lists that
 * views read by key. Absent optionals are replaced by defaults here, so a view does not have to
 * test for them. For a price list, groupPricesByUnitAndCurrency first sorts the prices into nested
 * groups, then priceGroupsVariant flattens each unit's currencies into rows made by priceRow,
 * which also attaches the row's menu. Nothing is kept between calls; the lookup lists of types and
 * units are passed in each time.
 */
#include "features/stock/StockRows.h"

#include "api/records/framework/CurrencyModel.h"
#include "features/stock/StockRowMenus.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"

namespace brantel {

// Formats with up to five decimals and drops the trailing zeros: "12,50000" becomes "12,5", and
// "3,00000" first becomes "3," and then "3".
QString numberToDisplayText(double value)
{
    QString text = formatNumberTr(value, 5);
    // Without a decimal comma the final zeros belong to the whole number; stripping them would
    // turn "100" into "1".
    if (!text.contains(u','))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
    // A tiny negative rest rounds to nothing, not to a negative nothing.
    return text == u"-0" ? QStringLiteral("0") : text;
}

namespace {

// The ISO numeric code the amount element shows the currency's symbol by, or nothing.
QVariant currencyIdOf(const api::StockPriceDto &price)
{
    return price.currencyId() ? QVariant(static_cast<int>(*price.currencyId())) : QVariant();
}

// No price gives an invalid variant, which a view can tell apart from a price whose amount is
// missing and shows as 0.
QVariant priceVariant(const std::optional<api::StockPriceDto> &price)
{
    if (!price)
        return {};
    return QVariantMap {{"amount", price->unitPrice().value_or(0)},
                        {"currencyId", currencyIdOf(*price)},
                        {"currencyCode", textOr(price->currencyCode())}};
}

} // namespace

// Picks the price of the given type that a row shows: the first one marked default, wherever it
// stands, else the first of that type. With 10 unmarked and then 12 marked default, the result is
// 12; with neither marked it is 10.
std::optional<api::StockPriceDto> rowPriceOf(const api::StockDto &stock,
                                             const std::optional<std::string> &priceTypeId)
{
    const auto &prices = stock.prices();
    // Without a known type no price is of it, also none that names no type.
    if (!prices || !priceTypeId || priceTypeId->empty())
        return std::nullopt;
    std::optional<api::StockPriceDto> first;
    for (const auto &price : *prices) {
        if (price.stockPriceTypeId() != priceTypeId)
            continue;
        if (price.isDefault().value_or(false))
            return price;
        // Only remembered, not returned, since a default may still follow in the list.
        if (!first)
            first = price;
    }
    return first;
}

QVariantMap stockRow(const api::StockDto &stock, const std::optional<std::string> &saleTypeId,
                     const std::optional<std::string> &purchaseTypeId)
{
    // True for a stock without a type as well, which is why typeKey below checks for the type
    // before using it.
    const bool goods = stock.type() != api::StockTypes::Services;
    return {
        {"id", textOr(stock.id())},
        {"name", textOr(stock.name())},
        {"code", textOr(stock.code())},
        {"amountInWarehouse", qint64(stock.amountInWarehouse().value_or(0))},
        {"measurementUnitName", textOr(stock.measurementUnitName())},
        {"vatText", formatVatPercent(stock.vatPercent().value_or(0))},
        {"typeKey", stock.type() ? QString(goods ? "product" : "service") : QString()},
        {"trackingEnabled", stock.stockTrackingEnabled().value_or(false)},
        // A stock that does not say counts as tracked where a picker shades rows.
        {"trackingNotOff", stock.stockTrackingEnabled().value_or(true)},
        {"isActive", stock.isActive().value_or(false)},
        {"salePrice", priceVariant(rowPriceOf(stock, saleTypeId))},
        {"purchasePrice", priceVariant(rowPriceOf(stock, purchaseTypeId))},
    };
}

QVariantMap priceRow(const api::StockPriceDto &price, const QList<api::StockPriceTypeDto> &types,
                     const api::List<api::MeasurementUnitModel> &units)
{
    // The dash stays when no type record matches or the matching one does not say its kind; a kind
    // other than purchase or sales gives an empty label.
    QString typeLabel = QStringLiteral("-");
    bool isSales = false;
    for (const auto &type : types) {
        // Two empty optionals compare equal, so without the first check a type lacking an id would
        // match a price lacking a type.
        if (!type.id() || type.id() != price.stockPriceTypeId())
            continue;
        if (type.type() == api::SysPriceTypes::Purchase)
            typeLabel = QStringLiteral("purchase_type");
        else if (type.type() == api::SysPriceTypes::Sales)
            typeLabel = QStringLiteral("sales_type");
        else if (type.type())
            typeLabel = QString();
        isSales = type.type() == api::SysPriceTypes::Sales;
        break;
    }
    QString unitName;
    // The unit's name is looked up by id in the given units and stays empty if none matches; it
    // goes out as definedUnitName beside measureUnitName, the name the price itself carries. The
    // check on the price's id again keeps two missing ids from matching.
    for (const auto &unit : units)
        if (price.measureUnitId() && unit.id() == price.measureUnitId()) {
            unitName = textOr(unit.name());
            break;
        }
    return {
        {"id", textOr(price.id())},
        {"currencyId", currencyIdOf(price)},
        {"currencyCode", textOr(price.currencyCode())},
        {"measureUnitName", textOr(price.measureUnitName())},
        {"definedUnitName", unitName},
        {"unitPrice", price.unitPrice().value_or(0)},
        {"typeLabel", typeLabel},
        {"isSales", isSales},
        {"isDefault", price.isDefault().value_or(false)},
        // Only a price that says it is not the default offers to become it.
        {"canMakeDefault", price.isDefault() == false},
        {"menu", menuVariant(stockPriceRowMenuEntries(price))},
    };
}

QVariantMap warehouseRow(const api::WarehouseDto &warehouse)
{
    return {
        {"id", textOr(warehouse.id())},
        {"name", textOr(warehouse.name())},
        {"isDefault", warehouse.isDefault().value_or(false)},
        {"isActive", warehouse.isActive().value_or(false)},
    };
}

// Groups by unit name, then by currency code, both in order of first appearance. The linear
// searches keep that order, which a sorted map would not.
PriceGroups groupPricesByUnitAndCurrency(const QList<api::StockPriceDto> &prices)
{
    PriceGroups groups;
    for (const auto &price : prices) {
        const QString unit = textOr(price.measureUnitName());
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&unit](const auto &entry) { return entry.first == unit; });
        if (group == groups.end()) {
            groups.append({unit, {}});
            // Appending may move the list's storage, so the iterator is taken again from the end
            // rather than reused.
            group = std::prev(groups.end());
        }
        // The unit's group exists by now, so a unit whose prices all lack a currency code still
        // appears, with no rows.
        if (!price.currencyCode())
            continue;
        const QString code = textOr(price.currencyCode());
        auto &currencies = group->second;
        auto currency = std::find_if(currencies.begin(), currencies.end(),
                                     [&code](const auto &entry) { return entry.first == code; });
        if (currency == currencies.end()) {
            currencies.append({code, {}});
            currency = std::prev(currencies.end());
        }
        currency->second.append(price);
    }
    return groups;
}

// Rows of one unit come out currency by currency, not in input order: prices in TRY, USD, TRY give
// the rows TRY, TRY, USD.
QVariantList priceGroupsVariant(const PriceGroups &groups, const QList<api::StockPriceDto> &,
                                const QList<api::StockPriceTypeDto> &types,
                                const api::List<api::MeasurementUnitModel> &units)
{
    QVariantList result;
    for (const auto &[unit, currencies] : groups) {
        QVariantList rows;
        for (const auto &[code, prices] : currencies)
            for (const auto &price : prices)
                rows.append(priceRow(price, types, units));
        result.append(QVariantMap {{"unit", unit}, {"rows", rows}});
    }
    return result;
}

QVariantList currencyItems(const api::List<api::CurrencyModel> &currencies)
{
    QVariantList items;
    for (const auto &currency : currencies)
        items.append(QVariantMap {{"id", optionalId(currency.id())},
                                  {"name", textOr(currency.name())},
                                  {"code", textOr(currency.code())},
                                  {"symbol", textOr(currency.symbol())}});
    return items;
}

QVariantList unitItems(const api::List<api::MeasurementUnitModel> &units)
{
    QVariantList items;
    for (const auto &unit : units)
        items.append(QVariantMap {{"id", textOr(unit.id())}, {"name", textOr(unit.name())}});
    return items;
}

// Finds the first unit whose name is exactly "Adet", case included; an unnamed unit never matches.
// The result is also empty when the unit found has no id.
std::optional<std::string> adetUnitId(const api::List<api::MeasurementUnitModel> &units)
{
    for (const auto &unit : units)
        if (unit.name() == std::string("Adet"))
            return unit.id();
    return std::nullopt;
}

} // namespace brantel
