/*
 * Collects entries in a private, mutable set of tables and hands out copies of it as registries.
 * Entries may hold a finished object or a function that makes it, and the add calls return the
 * builder so that they can be chained.
 */
#include "api/serialization/RegistryBuilder.h"

#include "api/serialization/RegistryTables.h"

namespace brantel::api {

RegistryBuilder::RegistryBuilder()
    : m_tables(std::make_unique<Registry::Tables>())
{
}

RegistryBuilder::RegistryBuilder(const Registry &from)
    : m_tables(std::make_unique<Registry::Tables>(*from.m_tables))
{
}

// Defined here because destroying the unique_ptr needs the complete Registry::Tables, which the
// header only declares.
RegistryBuilder::~RegistryBuilder() = default;

RegistryBuilder &RegistryBuilder::add(const Serializer &serializer)
{
    const std::string wireName(serializer.wireName());
    m_tables->byWireName.insert_or_assign(wireName, SerializerEntry(serializer));
    // Types are appended, not replaced: the latest entry of a type wins once the index is built.
    for (const std::type_index &type : serializer.types())
        m_tables->types.emplace_back(type, SerializerEntry(serializer));
    m_tables->additionOrder.push_back(wireName);
    return *this;
}

// Does not run make. The entry keeps no result and calls make at each lookup, so make must return
// the same object every time.
RegistryBuilder &RegistryBuilder::add(std::string_view wireName, std::type_index type,
                                      SerializerMaker make)
{
    std::string name(wireName);
    m_tables->byWireName.insert_or_assign(name, SerializerEntry(make));
    m_tables->types.emplace_back(type, SerializerEntry(make));
    m_tables->additionOrder.push_back(std::move(name));
    return *this;
}

RegistryBuilder &
RegistryBuilder::addBuilderFactory(const FullType &type,
                                   std::shared_ptr<const CollectionBuilderFactory> factory)
{
    // Copies the shared pointer first, as the second entry moves it; in the other order this entry
    // would hold null.
    m_tables->factories.insert_or_assign(type.withNullable(!type.isNullable()),
                                         FactoryEntry(factory));
    m_tables->factories.insert_or_assign(type, FactoryEntry(std::move(factory)));
    return *this;
}

RegistryBuilder &RegistryBuilder::addBuilderFactory(const FullType &type, FactoryMaker make)
{
    m_tables->factories.insert_or_assign(type.withNullable(!type.isNullable()), FactoryEntry(make));
    m_tables->factories.insert_or_assign(type, FactoryEntry(make));
    return *this;
}

Registry RegistryBuilder::build()
{
    // Copies the tables instead of giving them away, so the builder stays usable and later
    // additions do not reach a registry already built.
    return Registry(std::make_shared<const Registry::Tables>(*m_tables));
}

} // namespace brantel::api
