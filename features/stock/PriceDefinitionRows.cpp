/*
 * Turns stock, act and price definition records into the maps and texts that rows show, and picks
 * the price a stock is offered at. The functions keep no state: a result follows from the
 * arguments and, for the date line, from the translations of KitLocale. Small results feed larger
 * ones, as the act chip begins the act row and the date line becomes a field of the definition
 * row. Types leave here as text keys with a tone, while the date line is translated already. A
 * type that is absent gives an empty key and a fallback tone, not an error.
 */
#include "features/stock/PriceDefinitionRows.h"

#include "api/records/stock/StockPriceListTypes.h"
#include "api/records/stock/StockTypes.h"
#include "features/stock/StockRows.h"
#include "platform/KitLocale.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/RecordText.h"

#include <QDateTime>

namespace brantel {

namespace {

using PriceTest = bool (*)(const api::StockPriceDto &, const std::string &);

// The type needs an id of its own: two empty optionals compare equal, so without that check a
// price with no type id would match a type with no id. Prices are tried in the record's order, and
// an absent default flag counts as not default.
std::optional<api::StockPriceDto> firstPassing(const api::StockDto &stock,
                                               const std::optional<api::StockPriceTypeDto> &type,
                                               bool defaultOnly)
{
    if (!stock.prices() || !type || !type->id())
        return std::nullopt;
    for (const auto &price : *stock.prices())
        if (price.stockPriceTypeId() == type->id() && (!defaultOnly || price.isDefault() == true))
            return price;
    return std::nullopt;
}

// The wall-clock time the user picked.
QString shownDate(const api::DateTime &date, const QString &format)
{
    return wallClockOf(date).toString(format);
}

} // namespace

std::optional<api::StockPriceDto>
preferredStockPrice(const api::StockDto &stock,
                    const std::optional<api::StockPriceTypeDto> &saleType,
                    const std::optional<api::StockPriceTypeDto> &purchaseType)
{
    // With sale prices 10 and 12, 12 being the default, this first pass returns 12; were neither
    // the default, the next pass would return 10. A missing sale type fails both sale passes and
    // leaves the choice to the purchase prices.
    if (auto price = firstPassing(stock, saleType, true))
        return price;
    if (auto price = firstPassing(stock, saleType, false))
        return price;
    if (auto price = firstPassing(stock, purchaseType, true))
        return price;
    return firstPassing(stock, purchaseType, false);
}

QVariantMap stockTypeChip(const api::StockDto &stock)
{
    if (stock.type() == api::StockTypes::Goods)
        return {{QStringLiteral("key"), QStringLiteral("product")},
                {QStringLiteral("tone"), QStringLiteral("badge")}};
    if (stock.type() == api::StockTypes::Services)
        return {{QStringLiteral("key"), QStringLiteral("service")},
                {QStringLiteral("tone"), QStringLiteral("accent")}};
    return {{QStringLiteral("key"), QString()}, {QStringLiteral("tone"), QStringLiteral("accent")}};
}

QVariantMap actTypeChip(const api::ActDto &act)
{
    QString key;
    QString tone = QStringLiteral("border");
    // An absent type skips the switch and keeps the empty key and the border tone set above.
    if (act.type()) {
        switch (*act.type()) {
        case api::ActTypes::Customer:
            key = QStringLiteral("customer");
            tone = QStringLiteral("accent");
            break;
        case api::ActTypes::Supplier:
            key = QStringLiteral("supplier");
            tone = QStringLiteral("badge");
            break;
        case api::ActTypes::CustomerAndSupplier:
            key = QStringLiteral("customer_and_supplier");
            tone = QStringLiteral("amber");
            break;
        case api::ActTypes::Carrier:
            key = QStringLiteral("carrier");
            tone = QStringLiteral("badge");
            break;
        }
    }
    return {{QStringLiteral("key"), key}, {QStringLiteral("tone"), tone}};
}

QVariantMap priceDefinitionActRow(const api::ActDto &act)
{
    QVariantMap row = actTypeChip(act);
    row.insert(QStringLiteral("id"), textOr(act.id()));
    row.insert(QStringLiteral("legalName"), textOr(act.legalName()));
    row.insert(QStringLiteral("taxOfficeName"), textOr(act.taxOfficeName()));
    return row;
}

QString priceDefinitionDateLine(const std::optional<api::DateTime> &start,
                                const std::optional<api::DateTime> &end, const QString &format)
{
    // The full range has to be tested first: either of the single tests below would pass for it
    // too and drop one of the dates from the text.
    if (start && end)
        return KitLocale::translate(QStringLiteral("stock_price_definitions_date_info_filled"))
            .replace(QStringLiteral("@STARTDATE"), shownDate(*start, format))
            .replace(QStringLiteral("@ENDDATE"), shownDate(*end, format));
    // The text key names the date that is missing, so a definition with a start date alone takes
    // the "end_date_empty" text.
    if (start)
        return KitLocale::translate(QStringLiteral("stock_price_definitions_end_date_empty"))
            .replace(QStringLiteral("@DATE"), shownDate(*start, format));
    if (end)
        return KitLocale::translate(QStringLiteral("stock_price_definitions_start_date_empty"))
            .replace(QStringLiteral("@DATE"), shownDate(*end, format));
    return QString();
}

QVariantMap priceDefinitionRow(const api::StockPriceListDto &definition)
{
    // Specific and an absent type share the accent tone; the key tells them apart, as it stays
    // empty for the latter.
    QString typeKey;
    QString typeTone = QStringLiteral("accent");
    if (definition.type() == api::StockPriceListTypes::All) {
        typeKey = QStringLiteral("all_acts");
        typeTone = QStringLiteral("badge");
    } else if (definition.type() == api::StockPriceListTypes::Specific) {
        typeKey = QStringLiteral("specific_acts");
    }
    // Comparing with true makes an absent active flag show as inactive.
    return {
        {QStringLiteral("id"), textOr(definition.id())},
        {QStringLiteral("name"), textOr(definition.name())},
        {QStringLiteral("isActive"), definition.isActive() == true},
        {QStringLiteral("dateLine"),
         priceDefinitionDateLine(definition.startDate(), definition.endDate(),
                                 QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("typeKey"), typeKey},
        {QStringLiteral("typeTone"), typeTone},
        {QStringLiteral("isSpecific"), definition.type() == api::StockPriceListTypes::Specific}};
}

QString priceTypeName(const QList<api::StockPriceTypeDto> &types,
                      const std::optional<std::string> &typeId)
{
    // Without this check an absent id would equal the id of a type that has none, and that type's
    // name would be returned.
    if (!typeId)
        return QString();
    for (const auto &type : types)
        if (type.id() == typeId)
            return textOr(type.typeName());
    return QString();
}

} // namespace brantel
