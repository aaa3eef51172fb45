#pragma once

#include "api/serialization/Registry.h"

#include <memory>

namespace brantel::api {

// Fills a new registry, empty or copied from another; a later addition under the same key
// replaces the earlier entry. Serializers are objects of static lifetime.
class RegistryBuilder final
{
public:
    RegistryBuilder();
    explicit RegistryBuilder(const Registry &from);
    ~RegistryBuilder();

    RegistryBuilder &add(const Serializer &serializer);
    // Entered under the type and under the type with its outermost nullable mark flipped.
    RegistryBuilder &addBuilderFactory(const FullType &type,
                                       std::shared_ptr<const CollectionBuilderFactory> factory);
    Registry build();

private:
    std::unique_ptr<Registry::Tables> m_tables;
};

} // namespace brantel::api
