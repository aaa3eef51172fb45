/*
 * Converts std::any values to JSON and back by finding a serializer for the root of the full type
 * and passing it this registry along with the value. When the root has no serializer, write picks
 * one by the value's own C++ type and emits a pair of wire name and value, which read takes apart
 * again. Copies share const tables, and the only part filled late is the index by C++ type.
 */
#include "api/serialization/Registry.h"

#include "api/serialization/DeserializationError.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/JsonText.h"
#include "api/serialization/PrimitiveSerializer.h"
#include "api/serialization/RecordEntries.h"
#include "api/serialization/RegistryTables.h"
#include "api/serialization/StateError.h"
#include "api/serialization/StructuredSerializer.h"

#include <boost/json/array.hpp>

namespace brantel::api {

namespace {

std::string noSerializer(const std::string &name)
{
    return "No serializer for '" + name + "'.";
}

std::string wrapped(const FullType &type, const char *cause)
{
    return "Deserializing to '" + type.text() + "' failed due to: " + cause;
}

} // namespace

// Points at empty tables rather than at nothing, because the lookups dereference m_tables without
// a check.
Registry::Registry()
    : m_tables(std::make_shared<const Tables>())
{
}

Registry::Registry(std::shared_ptr<const Tables> tables)
    : m_tables(std::move(tables))
{
}

const Serializer *Registry::serializerForWireName(std::string_view wireName) const
{
    const auto it = m_tables->byWireName.find(wireName);
    // get() runs the maker of an entry added as a function, so a name that is not found makes no
    // serializer.
    return it == m_tables->byWireName.end() ? nullptr : &it->second.get();
}

const Serializer *Registry::Tables::serializerForType(std::type_index type) const
{
    // Entries go in by order of addition, so the last one for a type wins, and copying them runs
    // no maker. Registry copies share these tables, so concurrent first lookups wait for a single
    // filling; after it the map is only read.
    std::call_once(m_typesIndexed, [this] {
        for (const auto &[added, entry] : types)
            m_byType.insert_or_assign(added, entry);
    });
    const auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : &it->second.get();
}

const Serializer *Registry::serializerForType(std::type_index type) const
{
    return m_tables->serializerForType(type);
}

const CollectionBuilderFactory *Registry::builderFactory(const FullType &type) const
{
    const auto it = m_tables->factories.find(type);
    return it == m_tables->factories.end() ? nullptr : &it->second.get();
}

const CollectionBuilderFactory &Registry::requireBuilderFactory(const FullType &type) const
{
    if (const CollectionBuilderFactory *factory = builderFactory(type))
        return *factory;
    throw StateError("No builder factory for " + type.text() + ".");
}

std::unique_ptr<ErasedCollectionBuilder> Registry::newBuilder(const FullType &type) const
{
    return requireBuilderFactory(type).makeBuilder();
}

const std::vector<std::string> &Registry::additionOrder() const
{
    return m_tables->additionOrder;
}

// Counts table entries, of which a registered type has two, one for each outermost nullable mark:
// three distinct types give 6 here and 3 in builderFactoryTypes.
std::size_t Registry::builderFactoryCount() const
{
    return m_tables->factories.size();
}

std::vector<FullType> Registry::builderFactoryTypes() const
{
    std::vector<FullType> types;
    for (const auto &entry : m_tables->factories) {
        // Both forms of a type are in the table, so keeping the one without the mark lists it
        // once. The order is the hash table's and is unspecified.
        if (!entry.first.isNullable())
            types.push_back(entry.first);
    }
    return types;
}

boost::json::value Registry::write(const std::any &value, const FullType &type) const
{
    const Serializer *serializer = serializerForWireName(type.root());
    const bool discriminated = serializer == nullptr;
    // An empty value has no C++ type to look up, so with an unknown root it ends in the StateError
    // below instead of being written as null.
    if (!serializer && value.has_value())
        serializer = serializerForType(std::type_index(value.type()));
    if (!serializer) {
        throw StateError(
            noSerializer(value.has_value() ? std::string(value.type().name()) : type.text()));
    }
    if (!value.has_value())
        return nullptr;

    if (!discriminated && serializer->kind() == Serializer::Kind::Primitive)
        return static_cast<const PrimitiveSerializer *>(serializer)->serialize(*this, value, type);
    boost::json::value json;
    // The casts are unchecked: a serializer's kind() must match the class it derives from.
    if (serializer->kind() == Serializer::Kind::Structured) {
        boost::json::object object;
        static_cast<const StructuredSerializer *>(serializer)
            ->serialize(*this, value, type, object);
        json = std::move(object);
    } else {
        json = static_cast<const PrimitiveSerializer *>(serializer)->serialize(*this, value, type);
    }
    if (!discriminated)
        return json;
    // Only a caller that names no known type gets here; the app always names one.
    boost::json::array tagged;
    tagged.emplace_back(serializer->wireName());
    tagged.push_back(std::move(json));
    return tagged;
}

// A serializer whose writeText returns false must have appended nothing, since the text of write's
// value is then added to the same out.
void Registry::writeText(const std::any &value, const FullType &type, std::string &out) const
{
    const Serializer *serializer = serializerForWireName(type.root());
    if (serializer && !value.has_value()) {
        out += "null";
        return;
    }
    // A value of no known type is tagged with its wire name; only the value form does that.
    if (!serializer || !serializer->writeText(*this, value, type, out))
        jsontext::appendValue(out, write(value, type));
}

std::any Registry::read(const boost::json::value &json, const FullType &type) const
{
    // Tested before any lookup, so null is accepted even for a type the tables do not know.
    if (json.is_null())
        return {};
    if (const Serializer *serializer = serializerForWireName(type.root())) {
        // A collection type without a factory fails as itself, before its reader runs.
        if (!type.parameters().empty())
            requireBuilderFactory(type);
        // Wrapping starts inside this call, so the StateError for a lacking factory leaves this
        // level unwrapped.
        return readUnwrapped(*serializer, json, type);
    }

    // With an unknown root only the tagged pair tells how to read the value: for ["X", 5] the
    // serializer named X reads 5.
    const auto *tagged = json.if_array();
    if (!tagged || tagged->size() != 2 || !(*tagged)[0].is_string())
        throw StateError(noSerializer(type.text()));
    const std::string wireName((*tagged)[0].get_string());
    const Serializer *serializer = serializerForWireName(wireName);
    if (!serializer)
        throw StateError(noSerializer(wireName));
    // The tag takes the place of the requested type, so a wrapped failure names the tag.
    return read((*tagged)[1], FullType(wireName));
}

std::any Registry::readUnwrapped(const Serializer &serializer, const boost::json::value &json,
                                 const FullType &type) const
{
    try {
        if (serializer.kind() == Serializer::Kind::Primitive)
            return static_cast<const PrimitiveSerializer &>(serializer)
                .deserialize(*this, json, type);
        // An array is read in place as the record's keys and values, not copied into an object.
        if (const auto entries = RecordEntries::of(json))
            return static_cast<const StructuredSerializer &>(serializer)
                .deserialize(*this, *entries, type);
        throw TypeError("Expected a JSON object for " + std::string(serializer.wireName()));
    } catch (const FormatError &) {
        // Has to stand before the SerializationError handler, which would otherwise wrap a
        // FormatError too.
        throw;
    } catch (const SerializationError &error) {
        // Every nested read that fails adds its own prefix, outermost first, and the caught
        // exception travels along as the cause.
        throw DeserializationError(wrapped(type, error.what()), std::current_exception());
    } catch (const std::bad_any_cast &error) {
        // A reader that casts a value to the wrong C++ type ends here; exceptions of other kinds,
        // such as std::bad_alloc, pass through.
        throw DeserializationError(wrapped(type, error.what()), std::current_exception());
    }
}

} // namespace brantel::api
