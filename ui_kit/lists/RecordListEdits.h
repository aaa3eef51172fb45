#pragma once

#include "api/serialization/List.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brantel {

// The list without the records of that id, for a delete the backend took; none when no record
// of the list has it, so that nothing is published for nothing.
template<typename Record>
std::optional<api::List<Record>> withoutRecord(const api::List<Record> &list,
                                               const std::optional<std::string> &id)
{
    std::vector<Record> kept;
    for (const auto &record : list)
        if (record.id() != id)
            kept.push_back(record);
    if (kept.size() == list.size())
        return std::nullopt;
    return api::List<Record>(std::move(kept));
}

} // namespace brantel
