#pragma once

#include "api/records/stock/MeasurementUnitModel.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListDto.h"
#include "api/records/stock/StockReceiptDto.h"
#include "api/records/stock/WarehouseDto.h"

#include "ui_kit/modals/MenuEntry.h"

#include <QString>

#include <vector>

namespace brantel {

// The sheets' entries in their order. A flag a record leaves out counts as false, except where
// said otherwise.

// "edit", "delete", "toggle" (disables an active stock, enables another), "prices",
// "conversions", "balances", "transactions".
std::vector<MenuEntry> stockRowMenuEntries(const api::StockDto &stock);
// "edit", "delete", and "makeDefault" only for a price that says it is not the default.
std::vector<MenuEntry> stockPriceRowMenuEntries(const api::StockPriceDto &price);
// "edit", "delete", "makeDefault" unless it is the default, "toggle" by its active flag.
std::vector<MenuEntry> warehouseRowMenuEntries(const api::WarehouseDto &warehouse);
// "edit" and "delete", greyed for a unit that came with the system.
std::vector<MenuEntry> measureUnitRowMenuEntries(const api::MeasurementUnitModel &unit);
// "edit", "undo", "process", "delete": a draft is edited, processed or deleted, a processed
// receipt only turned back into a draft; the others greyed.
std::vector<MenuEntry> stockReceiptRowMenuEntries(const api::StockReceiptDto &receipt);
// "edit", "delete", and "showActs", greyed unless the definition is for chosen acts.
std::vector<MenuEntry> priceDefinitionRowMenuEntries(const api::StockPriceListDto &definition);

} // namespace brantel
