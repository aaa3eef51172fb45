#pragma once

#include "api/records/invoice/VatRateModel.h"
#include "api/records/stock/StockTypes.h"

#include <optional>
#include <string>

namespace brantel {

// The plain filter of a page-wise stock list; a new filter holds nothing.
struct StockListFilter
{
    std::optional<std::string> searchText;
    std::optional<api::StockTypes> stockType;
    std::optional<api::VatRateModel> vatRate;

    // Set as soon as any criterion holds a value, an empty search text included.
    bool isSet() const { return searchText || stockType || vatRate; }
};

} // namespace brantel
