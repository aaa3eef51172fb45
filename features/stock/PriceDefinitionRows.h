#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListDto.h"
#include "api/records/stock/StockPriceTypeDto.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brantel {

// The price a stock is offered at in the price pickers: its default sale price, else its first
// sale price, else its default purchase price, else its first purchase price; none when it has
// none of these.
std::optional<api::StockPriceDto>
preferredStockPrice(const api::StockDto &stock,
                    const std::optional<api::StockPriceTypeDto> &saleType,
                    const std::optional<api::StockPriceTypeDto> &purchaseType);

// The type chip of a stock: "product" on the badge colour, "service" (or nothing) on the
// accent; `tone` names the theme colour.
QVariantMap stockTypeChip(const api::StockDto &stock);

// The type text key and the theme colour of an act's badge.
QVariantMap actTypeChip(const api::ActDto &act);

// An act as the price definition rows show it.
QVariantMap priceDefinitionActRow(const api::ActDto &act);

// The date line of a definition: the key and its parameters filled in, the dates in the
// given format; empty when the definition has neither date.
QString priceDefinitionDateLine(const std::optional<api::DateTime> &start,
                                const std::optional<api::DateTime> &end, const QString &format);

// A definition as its list row shows it.
QVariantMap priceDefinitionRow(const api::StockPriceListDto &definition);

// The name of the price type of that id among the types; empty when there is none.
QString priceTypeName(const QList<api::StockPriceTypeDto> &types,
                      const std::optional<std::string> &typeId);

} // namespace brantel
