#pragma once

#include "api/serialization/CollectionBuilderFactory.h"
#include "api/serialization/FullType.h"
#include "api/serialization/Serializer.h"
#include "api/serialization/TypeError.h"

#include <boost/json/value.hpp>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace brantel::api {

class RegistryBuilder;

// An immutable table of serializers (by wire name and by type) and collection builder factories
// (by full type). Every read and write names the full type of the value; std::any carries the
// values, an empty one standing for null. Copies share the tables.
class Registry final
{
public:
    Registry();

    // Null for an empty value; records become JSON objects with their keys in declared order.
    boost::json::value write(const std::any &value, const FullType &type) const;
    // An empty value for JSON null. Failures of the readers are wrapped, at every level, as
    // "Deserializing to '<type>' failed due to: ..."; a FormatError passes unwrapped.
    std::any read(const boost::json::value &json, const FullType &type) const;

    template<class T> boost::json::value writeValue(const T &value, const FullType &type) const
    {
        return write(std::any(value), type);
    }

    // The JSON text that serializing write's value gives, appended to out without building the
    // value first.
    void writeText(const std::any &value, const FullType &type, std::string &out) const;
    template<class T> std::string writeValueText(const T &value, const FullType &type) const
    {
        std::string out;
        writeText(std::any(value), type, out);
        return out;
    }

    template<class T>
    std::optional<T> readValue(const boost::json::value &json, const FullType &type) const
    {
        std::any value = read(json, type);
        if (!value.has_value())
            return std::nullopt;
        if (T *result = std::any_cast<T>(&value))
            return std::move(*result);
        throw TypeError("Read a value of another type than " + type.text());
    }

    const Serializer *serializerForWireName(std::string_view wireName) const;
    const Serializer *serializerForType(std::type_index type) const;
    // The outermost nullable mark does not matter; marks inside do.
    const CollectionBuilderFactory *builderFactory(const FullType &type) const;
    // Throws StateError "No builder factory for ..." when the table lacks the type.
    std::unique_ptr<ErasedCollectionBuilder> newBuilder(const FullType &type) const;
    const CollectionBuilderFactory &requireBuilderFactory(const FullType &type) const;

    // Wire names in the order they were added, repeats included.
    const std::vector<std::string> &additionOrder() const;
    std::size_t builderFactoryCount() const;
    // The full types of the factory table, each once, without its outermost nullable mark.
    std::vector<FullType> builderFactoryTypes() const;

private:
    struct Tables;
    explicit Registry(std::shared_ptr<const Tables> tables);
    std::any readUnwrapped(const Serializer &serializer, const boost::json::value &json,
                           const FullType &type) const;

    std::shared_ptr<const Tables> m_tables;
    friend class RegistryBuilder;
};

} // namespace brantel::api
