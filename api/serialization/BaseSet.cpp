/*
 * Creates the base serializers and hands them to a RegistryBuilder, so that a registry can turn
 * values held in std::any into JSON and back. Scalars and value kinds are converted on the spot.
 * Collections know nothing of their elements: they get the factory for their full type from the
 * registry, walk or fill the collection through it, and call the registry again for each element,
 * so nested types recurse through their type parameters. The serializers are shared statics and
 * keep no state that changes between calls.
 */
#include "api/serialization/BaseSet.h"

#include "api/serialization/BigInteger.h"
#include "api/serialization/ByteList.h"
#include "api/serialization/CollectionFactories.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/Duration.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/JsonText.h"
#include "api/serialization/PrimitiveSerializer.h"
#include "api/serialization/RegExp.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/ScalarCodec.h"
#include "api/serialization/StateError.h"
#include "api/serialization/Uri.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <limits>

namespace brantel::api {

namespace {

// The pointer form of any_cast gives null on a mismatch, so the caller gets a TypeError naming the
// wire type instead of std::bad_any_cast. The match is exact: a std::int32_t is refused where
// std::int64_t is expected. The result refers into the std::any and must not outlive it.
template<class T> const T &valueAs(const std::any &value, std::string_view wireName)
{
    if (const T *typed = std::any_cast<T>(&value))
        return *typed;
    throw TypeError("Expected a value of " + std::string(wireName));
}

// One serializer for five scalar types. Read supplies the reading half as a template argument,
// while the if constexpr chains below choose the writing half by T.
template<class T, T (*Read)(const boost::json::value &)>
class ScalarSerializer final : public PrimitiveSerializer
{
public:
    // The name is kept as a view, not copied, so it must outlive the serializer; the string
    // literals passed by addBaseSet do.
    explicit ScalarSerializer(std::string_view wireName)
        : m_wireName(wireName)
    {
    }

    std::string_view wireName() const override { return m_wireName; }
    std::vector<std::type_index> types() const override { return {typeid(T)}; }

    boost::json::value serialize(const Registry &, const std::any &value,
                                 const FullType &) const override
    {
        const T &typed = valueAs<T>(value, m_wireName);
        // A double goes through scalar::writeDouble, as it does in writeText, so that both ways of
        // writing give the same form. A JsonValue is unwrapped to the JSON it holds.
        if constexpr (std::is_same_v<T, double>)
            return scalar::writeDouble(typed);
        else if constexpr (std::is_same_v<T, JsonValue>)
            return typed.json();
        else
            return boost::json::value(typed);
    }

    bool writeText(const Registry &, const std::any &value, const FullType &,
                   std::string &out) const override
    {
        // Strings, integers and booleans are appended straight to the output, with no JSON value
        // built in between. The last branch calls json(), so it compiles for JsonValue alone;
        // another scalar type needs its own branch above it.
        const T &typed = valueAs<T>(value, m_wireName);
        if constexpr (std::is_same_v<T, std::string>)
            jsontext::appendString(out, typed);
        else if constexpr (std::is_same_v<T, std::int64_t>)
            jsontext::appendInt(out, typed);
        else if constexpr (std::is_same_v<T, bool>)
            jsontext::appendBool(out, typed);
        else if constexpr (std::is_same_v<T, double>)
            jsontext::appendValue(out, scalar::writeDouble(typed));
        else
            jsontext::appendValue(out, typed.json());
        return true;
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

// A value kind that travels as one JSON value: To writes it, From reads it (and throws
// TypeError or FormatError for JSON it cannot take).
template<class T, boost::json::value (*To)(const T &), T (*From)(const boost::json::value &)>
class ValueSerializer final : public PrimitiveSerializer
{
public:
    // With answersForType false the serializer reports no C++ type and is left to be found by its
    // wire name. That lets two wire names share one C++ type without both claiming it.
    ValueSerializer(std::string_view wireName, bool answersForType)
        : m_wireName(wireName)
        , m_answersForType(answersForType)
    {
    }

    std::string_view wireName() const override { return m_wireName; }
    std::vector<std::type_index> types() const override
    {
        if (m_answersForType)
            return {typeid(T)};
        return {};
    }

    boost::json::value serialize(const Registry &, const std::any &value,
                                 const FullType &) const override
    {
        return To(valueAs<T>(value, m_wireName));
    }
    std::any deserialize(const Registry &, const boost::json::value &json,
                         const FullType &) const override
    {
        return From(json);
    }

private:
    std::string_view m_wireName;
    bool m_answersForType;
};

// A text that must parse: a failure is a FormatError, which passes unwrapped.
template<class T>
T parsedText(const boost::json::value &json, std::optional<T> (*parse)(std::string_view),
             const char *what)
{
    // The JSON must be a string before the parser sees it, so a wrong JSON kind and a malformed
    // text fail in different places. For a BigInteger the text "12a" gives the error: Not an
    // integer: '12a'.
    const std::string text = scalar::readString(json);
    std::optional<T> value = parse(text);
    if (!value)
        throw FormatError("Not " + std::string(what) + ": '" + text + "'");
    return std::move(*value);
}

boost::json::value bigIntegerToJson(const BigInteger &value)
{
    // Written as a string even when small, because a JSON number could lose digits in a reader
    // that uses doubles. The reading side takes strings and whole numbers alike.
    return boost::json::value(value.text());
}
BigInteger bigIntegerFromJson(const boost::json::value &json)
{
    // Boost.JSON keeps a whole number above the std::int64_t range as std::uint64_t, so both kinds
    // are tested: 9223372036854775808 arrives through the second one. std::to_string yields plain
    // digits with at most a leading minus, which parse accepts, so the results can be dereferenced
    // unchecked.
    if (json.is_int64())
        return *BigInteger::parse(std::to_string(json.get_int64()));
    if (json.is_uint64())
        return *BigInteger::parse(std::to_string(json.get_uint64()));
    return parsedText(json, &BigInteger::parse, "an integer");
}

boost::json::value durationToJson(const Duration &value)
{
    // A plain count of microseconds: one and a half seconds is written as 1500000.
    return value.microseconds();
}
Duration durationFromJson(const boost::json::value &json)
{
    return Duration::fromMicroseconds(scalar::readInt(json));
}

boost::json::value uriToJson(const Uri &value)
{
    return boost::json::value(value.text());
}
Uri uriFromJson(const boost::json::value &json)
{
    return parsedText(json, &Uri::parse, "a URI");
}

boost::json::value regExpToJson(const RegExp &value)
{
    return boost::json::value(value.pattern());
}
RegExp regExpFromJson(const boost::json::value &json)
{
    return parsedText(json, &RegExp::parse, "a regular expression");
}

boost::json::value bytesToJson(const ByteList &value)
{
    return boost::json::value(value.toBase64());
}
ByteList bytesFromJson(const boost::json::value &json)
{
    return parsedText(json, &ByteList::fromBase64, "base64");
}

boost::json::value int32ToJson(const std::int32_t &value)
{
    return value;
}
std::int32_t int32FromJson(const boost::json::value &json)
{
    const std::int64_t value = scalar::readInt(json);
    // The range is checked on the 64-bit value, before the cast. Without it 3000000000 would
    // silently become -1294967296.
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw TypeError("The integer " + std::to_string(value) + " does not fit in 32 bits");
    return static_cast<std::int32_t>(value);
}

boost::json::value int64ToJson(const std::int64_t &value)
{
    // Exists because ValueSerializer needs a writing function as a template argument; the reading
    // side can use scalar::readInt directly.
    return value;
}

// Null and the generic number have no value type of their own.
class NullSerializer final : public PrimitiveSerializer
{
public:
    std::string_view wireName() const override { return "Null"; }
    std::vector<std::type_index> types() const override { return {typeid(std::nullptr_t)}; }
    boost::json::value serialize(const Registry &, const std::any &,
                                 const FullType &) const override
    {
        // The value is not looked at: whatever is passed in is written as null.
        return nullptr;
    }
    std::any deserialize(const Registry &, const boost::json::value &json,
                         const FullType &) const override
    {
        if (!json.is_null())
            throw TypeError(std::string("Expected null but found ") + scalar::kindName(json));
        // Null is read as an empty std::any, not as one holding a std::nullptr_t, so callers test
        // it with has_value().
        return {};
    }
};

// A whole number reads as std::int64_t, any other number as double.
class NumberSerializer final : public PrimitiveSerializer
{
public:
    std::string_view wireName() const override { return "num"; }
    std::vector<std::type_index> types() const override { return {}; }
    boost::json::value serialize(const Registry &, const std::any &value,
                                 const FullType &) const override
    {
        // The integer types are tried first, so a whole number is written without a decimal form.
        // Whatever is left must be a double; a float or a string ends in the TypeError from
        // valueAs.
        if (const auto *integer = std::any_cast<std::int64_t>(&value))
            return *integer;
        if (const auto *small = std::any_cast<std::int32_t>(&value))
            return *small;
        return scalar::writeDouble(valueAs<double>(value, "num"));
    }
    std::any deserialize(const Registry &, const boost::json::value &json,
                         const FullType &) const override
    {
        // The choice follows how the JSON value is stored: 5 comes back as a std::int64_t, while
        // 5.0, which Boost.JSON parses to a double, goes through readDouble.
        if (json.is_int64())
            return json.get_int64();
        return scalar::readDouble(json);
    }
};

// Without type parameters a list or map holds untyped elements: raw JSON values.
const FullType &untypedElement()
{
    // A static, because elementType hands out a reference to it that has to outlive the call.
    static const FullType type("Json");
    return type;
}

const FullType &elementType(const FullType &type, std::size_t index)
{
    // The index is not checked here. Callers run factoryFor first, which guarantees that a type
    // has either no parameters or the expected number of them. The result refers into the given
    // type or to the static above.
    return type.parameters().empty() ? untypedElement() : type.parameters()[index];
}

const CollectionBuilderFactory &factoryFor(const Registry &registry, const FullType &type,
                                           std::size_t parameterCount)
{
    // Parameters are given in full or not at all: a List may have none or one, a Map none or two.
    // A List with two stops here, before the registry is asked for a factory.
    if (!type.parameters().empty() && type.parameters().size() != parameterCount)
        throw StateError("No builder factory for " + type.text() + ".");
    return registry.requireBuilderFactory(type);
}

// Collections are found by the root of their full type only; no value type leads to them.
class CollectionSerializer : public PrimitiveSerializer
{
public:
    explicit CollectionSerializer(std::string_view wireName)
        : m_wireName(wireName)
    {
    }

    std::string_view wireName() const override { return m_wireName; }
    std::vector<std::type_index> types() const override { return {}; }

private:
    std::string_view m_wireName;
};

// Serves both List and Set. The code is the same for the two; the factory found for the full type
// decides which collection is walked or built.
class SequenceSerializer final : public CollectionSerializer
{
public:
    using CollectionSerializer::CollectionSerializer;

    boost::json::value serialize(const Registry &registry, const std::any &value,
                                 const FullType &type) const override
    {
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 1);
        const FullType &element = elementType(type, 0);
        boost::json::array array;
        // Sequences have no keys, so the first argument of the callback is ignored.
        factory.forEach(value, [&](const std::string *, std::any item) {
            array.push_back(registry.write(item, element));
        });
        return array;
    }

    bool writeText(const Registry &registry, const std::any &value, const FullType &type,
                   std::string &out) const override
    {
        // Appends each element to the same output string through the registry, so a long list
        // needs no intermediate JSON array. This must give the same content as serialize.
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 1);
        const FullType &element = elementType(type, 0);
        out += '[';
        // The comma goes before each element except the first, because forEach does not say which
        // element is the last. The integers 1 and 2 give [1,2], and an empty sequence gives [].
        bool first = true;
        factory.forEach(value, [&](const std::string *, std::any item) {
            if (!first)
                out += ',';
            first = false;
            registry.writeText(item, element, out);
        });
        out += ']';
        return true;
    }

    std::any deserialize(const Registry &registry, const boost::json::value &json,
                         const FullType &type) const override
    {
        // The factory is looked up before the JSON is examined, so a type without a factory fails
        // even when the JSON is not an array.
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 1);
        const auto *array = json.if_array();
        if (!array)
            throw TypeError(std::string("Expected an array but found ") + scalar::kindName(json));
        const FullType &element = elementType(type, 0);
        // The factory's builder fixes the C++ element type, so what the registry reads for the
        // element type has to be what this builder takes. An empty array adds nothing and builds
        // an empty collection.
        auto builder = factory.makeBuilder();
        for (const auto &item : *array)
            builder->add(registry.read(item, element));
        return builder->build();
    }
};

// Keys are plain strings here, as in a JSON object. Of the two type parameters only the second,
// the value type, takes part in the conversion.
class MapSerializer final : public CollectionSerializer
{
public:
    MapSerializer()
        : CollectionSerializer("Map")
    {
    }

    boost::json::value serialize(const Registry &registry, const std::any &value,
                                 const FullType &type) const override
    {
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 2);
        const FullType &valueType = elementType(type, 1);
        boost::json::object object;
        factory.forEach(value, [&](const std::string *key, std::any element) {
            // The key is dereferenced without a test, so a factory registered for a map type must
            // pass one with each element.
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
        const FullType &valueType = elementType(type, 1);
        auto builder = factory.makeBuilder();
        // The member's key is a view into the JSON object and is copied into a string of its own
        // for the builder.
        for (const auto &member : *object)
            builder->put(std::string(member.key()), registry.read(member.value(), valueType));
        return builder->build();
    }
};

// A multimap travels as an object whose members hold arrays of the key's values.
class MultimapSerializer final : public CollectionSerializer
{
public:
    using CollectionSerializer::CollectionSerializer;

    boost::json::value serialize(const Registry &registry, const std::any &value,
                                 const FullType &type) const override
    {
        const CollectionBuilderFactory &factory = factoryFor(registry, type, 2);
        const FullType &valueType = elementType(type, 1);
        boost::json::object object;
        factory.forEach(value, [&](const std::string *key, std::any element) {
            // Indexing inserts a null member for a new key, which the next step turns into an
            // array. Entries of one key need not be adjacent: a=1, b=2, a=3 become
            // {"a":[1,3],"b":[2]}.
            boost::json::value &values = object[*key];
            if (!values.is_array())
                values = boost::json::array();
            values.get_array().push_back(registry.write(element, valueType));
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
        const FullType &valueType = elementType(type, 1);
        auto builder = factory.makeBuilder();
        for (const auto &member : *object) {
            const auto *values = member.value().if_array();
            if (!values)
                throw TypeError(std::string("Expected an array of values but found ")
                                + scalar::kindName(member.value()));
            // One put for each value, repeating the key. A key with an empty array causes no put
            // at all, so it is absent from the multimap that is built.
            for (const auto &item : *values)
                builder->put(std::string(member.key()), registry.read(item, valueType));
        }
        return builder->build();
    }
};

} // namespace

void addBaseSet(RegistryBuilder &builder)
{
    // Function-local statics are created on the first call, shared by later calls and alive until
    // the program exits, so a reference kept by a registry stays valid after this function
    // returns.
    static const ScalarSerializer<bool, scalar::readBool> boolSerializer("bool");
    static const ScalarSerializer<double, scalar::readDouble> doubleSerializer("double");
    static const ScalarSerializer<std::int64_t, scalar::readInt> intSerializer("int");
    static const ScalarSerializer<JsonValue, scalar::readJson> jsonSerializer("Json");
    static const ScalarSerializer<std::string, scalar::readString> stringSerializer("String");
    static const EpochDateTimeSerializer dateTimeSerializer;
    static const SequenceSerializer listSerializer("List");
    static const SequenceSerializer setSerializer("Set");
    static const MapSerializer mapSerializer;
    static const MultimapSerializer listMultimapSerializer("ListMultimap");
    static const MultimapSerializer setMultimapSerializer("SetMultimap");
    builder.add(boolSerializer)
        .add(doubleSerializer)
        .add(intSerializer)
        .add(jsonSerializer)
        .add(stringSerializer)
        .add(dateTimeSerializer)
        .add(listSerializer)
        .add(setSerializer)
        .add(mapSerializer)
        .add(listMultimapSerializer)
        .add(setMultimapSerializer);

    static const ValueSerializer<BigInteger, bigIntegerToJson, bigIntegerFromJson> bigInt("BigInt",
                                                                                          true);
    static const ValueSerializer<Duration, durationToJson, durationFromJson> duration("Duration",
                                                                                      true);
    static const ValueSerializer<Uri, uriToJson, uriFromJson> uri("Uri", true);
    static const ValueSerializer<RegExp, regExpToJson, regExpFromJson> regExp("RegExp", true);
    static const ValueSerializer<ByteList, bytesToJson, bytesFromJson> bytes("UInt8List", true);
    // Claims std::int32_t, which no other serializer in this set does.
    static const ValueSerializer<std::int32_t, int32ToJson, int32FromJson> int32("Int32", true);
    // std::int64_t stays with "int".
    static const ValueSerializer<std::int64_t, int64ToJson, scalar::readInt> int64("Int64", false);
    static const NullSerializer null;
    static const NumberSerializer number;
    builder.add(bigInt).add(duration).add(uri).add(regExp).add(bytes).add(int32).add(int64);
    builder.add(null).add(number);
    // The factories for types without parameters hold JsonValue elements, because untypedElement
    // reads such elements through the "Json" serializer, which yields a JsonValue. The two must
    // stay in step. Types with parameters need factories of their own, which this function does
    // not add.
    builder.addBuilderFactory(FullType("List"), std::make_shared<const ListFactory<JsonValue>>());
    builder.addBuilderFactory(FullType("Set"), std::make_shared<const SetFactory<JsonValue>>());
    builder.addBuilderFactory(FullType("Map"), std::make_shared<const MapFactory<JsonValue>>());
    builder.addBuilderFactory(FullType("ListMultimap"),
                              std::make_shared<const ListMultimapFactory<JsonValue>>());
    builder.addBuilderFactory(FullType("SetMultimap"),
                              std::make_shared<const SetMultimapFactory<JsonValue>>());
}

} // namespace brantel::api
