#pragma once

#include "api/serialization/Registry.h"

#include <unordered_map>

namespace brantel::api {

struct Registry::Tables
{
    std::unordered_map<std::string, const Serializer *> byWireName;
    std::unordered_map<std::type_index, const Serializer *> byType;
    std::unordered_map<FullType, std::shared_ptr<const CollectionBuilderFactory>, FullTypeHash>
        factories;
    std::vector<std::string> additionOrder;
};

} // namespace brantel::api
