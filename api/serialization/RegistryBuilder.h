#pragma once

#include "api/serialization/Registry.h"

#include <memory>
#include <string_view>
#include <typeindex>

namespace brantel::api {

// Fills a new registry, empty or copied from another; a later addition under the same key
// replaces the earlier entry. Serializers are objects of static lifetime.
// Makes a serializer or a factory of static lifetime on first use, once.
using SerializerMaker = const Serializer &(*)();
using FactoryMaker = const CollectionBuilderFactory &(*)();

class RegistryBuilder final
{
public:
    RegistryBuilder();
    explicit RegistryBuilder(const Registry &from);
    ~RegistryBuilder();

    RegistryBuilder &add(const Serializer &serializer);
    // A serializer made on its first lookup, so that a registry of many record kinds runs the
    // code of those it reads and writes only. The wire name and the type are those the made
    // serializer reports, which must be that one type.
    RegistryBuilder &add(std::string_view wireName, std::type_index type, SerializerMaker make);
    // Entered under the type and under the type with its outermost nullable mark flipped.
    RegistryBuilder &addBuilderFactory(const FullType &type,
                                       std::shared_ptr<const CollectionBuilderFactory> factory);
    // A factory made on its first lookup, entered as above.
    RegistryBuilder &addBuilderFactory(const FullType &type, FactoryMaker make);
    Registry build();

private:
    std::unique_ptr<Registry::Tables> m_tables;
};

} // namespace brantel::api
