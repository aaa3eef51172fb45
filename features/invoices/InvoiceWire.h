#pragma once

#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/serialization/List.h"
#include "platform/KitLocale.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace brantel {

// The scenario and the invoice type of a wire number, taken from their fixed lists; none for a
// number the app does not know (the records' own reader would give the last member instead).
std::optional<api::InvoiceScenarios> invoiceScenarioOfWire(std::int64_t wire);
std::optional<api::InvoiceTypes> invoiceTypeOfWire(std::int64_t wire);

// A record list of an answer as a plain list; none gives an empty one.
template<typename T> std::vector<T> vectorOf(const std::optional<api::List<T>> &list)
{
    if (!list)
        return {};
    return std::vector<T>(list->begin(), list->end());
}

// The wire name of an enum member as a text.
template<typename E> QString enumName(E value)
{
    const auto name = api::enumMemberName(value);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace brantel
