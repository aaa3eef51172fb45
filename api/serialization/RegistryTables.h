#pragma once

#include "api/serialization/Registry.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace brantel::api {

// Looks wire names up by view, without making a string for each lookup.
struct WireNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const
    {
        return std::hash<std::string_view> {}(name);
    }
};

struct Registry::Tables
{
    std::unordered_map<std::string, const Serializer *, WireNameHash, std::equal_to<>> byWireName;
    std::unordered_map<std::type_index, const Serializer *> byType;
    std::unordered_map<FullType, std::shared_ptr<const CollectionBuilderFactory>, FullTypeHash>
        factories;
    std::vector<std::string> additionOrder;
};

} // namespace brantel::api
