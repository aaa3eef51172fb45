#pragma once

#include "api/records/stock/MeasurementUnitModel.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListDto.h"
#include "api/records/stock/StockReceiptDto.h"
#include "api/records/stock/WarehouseDto.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace brantel {

// One entry of a listed record's options sheet; `action` names what a tap does, the page maps
// it to its call.
struct StockMenuEntry
{
    QString action;
    QString labelKey;
    // A Material Icons code point.
    int glyph = 0;
    bool enabled = true;
    friend bool operator==(const StockMenuEntry &, const StockMenuEntry &) = default;
};

// The entries as a row's `menu`: [{ action, labelKey, glyph, enabled }], in order.
QVariantList stockMenuVariant(const std::vector<StockMenuEntry> &entries);

// The sheets' entries in their order. A flag a record leaves out counts as false, except where
// said otherwise.

// "edit", "delete", "toggle" (disables an active stock, enables another), "prices",
// "conversions", "balances", "transactions".
std::vector<StockMenuEntry> stockRowMenuEntries(const api::StockDto &stock);
// "edit", "delete", and "makeDefault" only for a price that says it is not the default.
std::vector<StockMenuEntry> stockPriceRowMenuEntries(const api::StockPriceDto &price);
// "edit", "delete", "makeDefault" unless it is the default, "toggle" by its active flag.
std::vector<StockMenuEntry> warehouseRowMenuEntries(const api::WarehouseDto &warehouse);
// "edit" and "delete", greyed for a unit that came with the system.
std::vector<StockMenuEntry> measureUnitRowMenuEntries(const api::MeasurementUnitModel &unit);
// "edit", "undo", "process", "delete": a draft is edited, processed or deleted, a processed
// receipt only turned back into a draft; the others greyed.
std::vector<StockMenuEntry> stockReceiptRowMenuEntries(const api::StockReceiptDto &receipt);
// "edit", "delete", and "showActs", greyed unless the definition is for chosen acts.
std::vector<StockMenuEntry> priceDefinitionRowMenuEntries(const api::StockPriceListDto &definition);

} // namespace brantel
