#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/stock/WarehouseDto.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brantel {

// What the line editor reads of the invoice its lines belong to: the currency and rate of its
// amounts, its act and receiver, its scenario and warehouse. The invoice's form hands these in,
// so the lines know nothing else of it.
struct InvoiceLineDraft
{
    std::function<std::optional<std::int64_t>()> currencyId;
    // The invoice's exchange rate, 1 without one.
    std::function<double()> exchangeRate;
    std::function<std::optional<std::string>()> actId;
    std::function<std::optional<api::InvoiceScenarios>()> scenario;
    std::function<const std::optional<api::ActDto> &()> receiver;
    std::function<const std::optional<api::WarehouseDto> &()> warehouse;
    // Calls `changed` on each change of the invoice for as long as `context` lives.
    std::function<void(QObject *context, std::function<void()> changed)> whenChanged;
};

} // namespace brantel
