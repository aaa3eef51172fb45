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

RegistryBuilder::~RegistryBuilder() = default;

RegistryBuilder &RegistryBuilder::add(const Serializer &serializer)
{
    const std::string wireName(serializer.wireName());
    m_tables->byWireName[wireName] = &serializer;
    for (const std::type_index &type : serializer.types())
        m_tables->byType.insert_or_assign(type, &serializer);
    m_tables->additionOrder.push_back(wireName);
    return *this;
}

RegistryBuilder &
RegistryBuilder::addBuilderFactory(const FullType &type,
                                   std::shared_ptr<const CollectionBuilderFactory> factory)
{
    m_tables->factories.insert_or_assign(type.withNullable(!type.isNullable()), factory);
    m_tables->factories.insert_or_assign(type, std::move(factory));
    return *this;
}

Registry RegistryBuilder::build()
{
    return Registry(std::make_shared<const Registry::Tables>(*m_tables));
}

} // namespace brantel::api
