#pragma once

#include "api/serialization/Registry.h"
#include "api/serialization/RegistryBuilder.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// A serializer, or the function that makes it on its first lookup.
class SerializerEntry final
{
public:
    explicit SerializerEntry(const Serializer &made)
        : m_made(&made)
    {
    }
    explicit SerializerEntry(SerializerMaker make)
        : m_make(make)
    {
    }
    const Serializer &get() const { return m_made ? *m_made : m_make(); }

private:
    const Serializer *m_made = nullptr;
    SerializerMaker m_make = nullptr;
};

// A factory held by the table, or the function that makes it on its first lookup.
class FactoryEntry final
{
public:
    explicit FactoryEntry(std::shared_ptr<const CollectionBuilderFactory> made)
        : m_made(std::move(made))
    {
    }
    explicit FactoryEntry(FactoryMaker make)
        : m_make(make)
    {
    }
    const CollectionBuilderFactory &get() const { return m_made ? *m_made : m_make(); }

private:
    std::shared_ptr<const CollectionBuilderFactory> m_made;
    FactoryMaker m_make = nullptr;
};

struct Registry::Tables
{
    Tables() = default;
    // A copy indexes the types again when first asked.
    Tables(const Tables &other)
        : byWireName(other.byWireName)
        , types(other.types)
        , factories(other.factories)
        , additionOrder(other.additionOrder)
    {
    }
    Tables &operator=(const Tables &) = delete;

    // The serializer of a type, the latest entry of it winning.
    const Serializer *serializerForType(std::type_index type) const;

    std::unordered_map<std::string, SerializerEntry, WireNameHash, std::equal_to<>> byWireName;
    // Every type as it was added. Hashing a type reads its name, and the names of hundreds of
    // record types lie all over the binary's pages: the index by type is made on its first use
    // only, which a registry that is always told the type (the app's) never makes.
    std::vector<std::pair<std::type_index, SerializerEntry>> types;
    std::unordered_map<FullType, FactoryEntry, FullTypeHash> factories;
    std::vector<std::string> additionOrder;

private:
    mutable std::once_flag m_typesIndexed;
    mutable std::unordered_map<std::type_index, SerializerEntry> m_byType;
};

} // namespace brantel::api
