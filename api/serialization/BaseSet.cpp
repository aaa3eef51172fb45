#include "api/serialization/BaseSet.h"

#include "api/serialization/DateTime.h"
#include "api/serialization/PrimitiveSerializer.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/ScalarCodec.h"
#include "api/serialization/StateError.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace brantel::api {

namespace {

template<class T>
const T &valueAs(const std::any &value, std::string_view wireName)
{
    if (const T *typed = std::any_cast<T>(&value))
        return *typed;
    throw TypeError("Expected a value of " + std::string(wireName));
}

template<class T, T (*Read)(const boost::json::value &)>
class ScalarSerializer final : public PrimitiveSerializer
{
public:
    explicit ScalarSerializer(std::string_view wireName)
        : m_wireName(wireName)
    {}

    std::string_view wireName() const override { return m_wireName; }
    std::vector<std::type_index> types() const override { return {typeid(T)}; }

    boost::json::value serialize(const Registry &, const std::any &value,
                                 const FullType &) const override
    {
        const T &typed = valueAs<T>(value, m_wireName);
        if constexpr (std::is_same_v<T, double>)
            return scalar::writeDouble(typed);
        else if constexpr (std::is_same_v<T, JsonValue>)
            return typed.json();
        else
            return boost::json::value(typed);
    }

    std::any deserialize(const Registry &, const boost::json::value &json,
                         const FullType &) const override
    {
        return Read(json);
    }

private:
    std::string_view m_wireName;
};

DateTime readEpochMicros(const boost::json::value &json)
{
    return DateTime::fromMicrosecondsSinceEpoch(scalar::readInt(json), true);
}

// The base set's date-time form; the app's registry replaces it with ISO 8601 text.
class EpochDateTimeSerializer final : public PrimitiveSerializer
{
public:
    std::string_view wireName() const override { return "DateTime"; }
    std::vector<std::type_index> types() const override { return {typeid(DateTime)}; }

    boost::json::value serialize(const Registry &, const std::any &value,
                                 const FullType &) const override
    {
        return valueAs<DateTime>(value, "DateTime").microsecondsSinceEpoch();
    }
    std::any deserialize(const Registry &, const boost::json::value &json,
                         const FullType &) const override
    {
        return readEpochMicros(json);
    }
};

const CollectionBuilderFactory &factoryFor(const Registry &registry, const FullType &type,
                                           std::size_t parameterCount)
{
    if (type.parameters().size() != parameterCount)
        throw StateError("No builder factory for " + type.text() + ".");
    return registry.requireBuilderFactory(type);
}

class SequenceSerializer final : public PrimitiveSerializer
{
public:
    explicit SequenceSerializer(std::string_view wireName)
        : m_wireName(wireName)
    {}

    std::string_view wireName() const override { return m_wireName; }
    std::vector<std::type_index> types() const override { return {}; }

    boost::json::value serialize(const Registry &registry, const std::any &value,
                                 const FullType &type) const override
    {
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 1);
        const FullType &elementType = type.parameters()[0];
        boost::json::array array;
        factory.forEach(value, [&](const std::string *, std::any element) {
            array.push_back(registry.write(element, elementType));
        });
        return array;
    }

    std::any deserialize(const Registry &registry, const boost::json::value &json,
                         const FullType &type) const override
    {
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 1);
        const auto *array = json.if_array();
        if (!array)
            throw TypeError(std::string("Expected an array but found ") + scalar::kindName(json));
        const FullType &elementType = type.parameters()[0];
        auto builder = factory.makeBuilder();
        for (const auto &element : *array)
            builder->add(registry.read(element, elementType));
        return builder->build();
    }

private:
    std::string_view m_wireName;
};

class MapSerializer final : public PrimitiveSerializer
{
public:
    std::string_view wireName() const override { return "Map"; }
    std::vector<std::type_index> types() const override { return {}; }

    boost::json::value serialize(const Registry &registry, const std::any &value,
                                 const FullType &type) const override
    {
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 2);
        const FullType &valueType = type.parameters()[1];
        boost::json::object object;
        factory.forEach(value, [&](const std::string *key, std::any element) {
            object.insert_or_assign(*key, registry.write(element, valueType));
        });
        return object;
    }

    std::any deserialize(const Registry &registry, const boost::json::value &json,
                         const FullType &type) const override
    {
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 2);
        const auto *object = json.if_object();
        if (!object)
            throw TypeError(std::string("Expected an object but found ") + scalar::kindName(json));
        const FullType &valueType = type.parameters()[1];
        auto builder = factory.makeBuilder();
        for (const auto &member : *object)
            builder->put(std::string(member.key()), registry.read(member.value(), valueType));
        return builder->build();
    }
};

} // namespace

void addBaseSet(RegistryBuilder &builder)
{
    static const ScalarSerializer<bool, scalar::readBool> boolSerializer("bool");
    static const ScalarSerializer<double, scalar::readDouble> doubleSerializer("double");
    static const ScalarSerializer<std::int64_t, scalar::readInt> intSerializer("int");
    static const ScalarSerializer<JsonValue, scalar::readJson> jsonSerializer("Json");
    static const ScalarSerializer<std::string, scalar::readString> stringSerializer("String");
    static const EpochDateTimeSerializer dateTimeSerializer;
    static const SequenceSerializer listSerializer("List");
    static const SequenceSerializer setSerializer("Set");
    static const MapSerializer mapSerializer;
    builder.add(boolSerializer)
        .add(doubleSerializer)
        .add(intSerializer)
        .add(jsonSerializer)
        .add(stringSerializer)
        .add(dateTimeSerializer)
        .add(listSerializer)
        .add(setSerializer)
        .add(mapSerializer);
}

} // namespace brantel::api
