#pragma once

#include "api/records/framework/CurrencyModel.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceTypeDto.h"
#include "api/records/stock/WarehouseDto.h"
#include "api/serialization/List.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <string>

namespace brantel {

// A quantity in the kit's Turkish form with the decimals it has, five at most: "12", "12,345",
// "1.500", "0,08333".
QString numberToDisplayText(double value);

template<typename T> QList<T> toQList(const std::optional<api::List<T>> &list)
{
    QList<T> items;
    if (list)
        for (const auto &item : *list)
            items.append(item);
    return items;
}

// The list without the record of that id: a delete the backend took leaves its list at once, also
// when the reload after it fails.
template<typename T> QList<T> withoutId(QList<T> list, const std::optional<std::string> &id)
{
    list.removeIf([&id](const T &record) { return record.id() == id; });
    return list;
}

// The price a stock row shows for a price type: its default price of that type, else its first
// price of that type; none when it has none, or when the type is unknown.
std::optional<api::StockPriceDto> rowPriceOf(const api::StockDto &stock,
                                             const std::optional<std::string> &priceTypeId);

// A stock as its list rows show it; the sale and the purchase price are chosen by the types.
QVariantMap stockRow(const api::StockDto &stock, const std::optional<std::string> &saleTypeId,
                     const std::optional<std::string> &purchaseTypeId);

// A price as its rows show it: the price type's label and whether it is a sales type, the
// name of its unit among the given units, and its options sheet's entries (`menu`).
QVariantMap priceRow(const api::StockPriceDto &price, const QList<api::StockPriceTypeDto> &types,
                     const api::List<api::MeasurementUnitModel> &units);

QVariantMap warehouseRow(const api::WarehouseDto &warehouse);

// Prices grouped by unit name (none counts as the empty name), then by currency code (prices
// without one are left out of the inner groups); keys in the order they first occur. As QML
// shows them: [{ unit, currencies: [{ code, prices: [rows] }] }].
using PriceGroups = QList<QPair<QString, QList<QPair<QString, QList<api::StockPriceDto>>>>>;
PriceGroups groupPricesByUnitAndCurrency(const QList<api::StockPriceDto> &prices);
QVariantList priceGroupsVariant(const PriceGroups &groups, const QList<api::StockPriceDto> &all,
                                const QList<api::StockPriceTypeDto> &types,
                                const api::List<api::MeasurementUnitModel> &units);

// The reference lists as the pickers offer them.
QVariantList currencyItems(const api::List<api::CurrencyModel> &currencies);
QVariantList unitItems(const api::List<api::MeasurementUnitModel> &units);

// The id of the first unit named exactly "Adet"; none when there is none.
std::optional<std::string> adetUnitId(const api::List<api::MeasurementUnitModel> &units);

} // namespace brantel
