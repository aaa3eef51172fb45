#pragma once

// What generated record code shares: the serializer templates, the field readers and writers,
// and the failure texts of build. Included by generated sources only.

#include "api/serialization/ArgumentError.h"
#include "api/serialization/CollectionFactories.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/FullType.h"
#include "api/serialization/MissingFieldError.h"
#include "api/serialization/NestedBuildError.h"
#include "api/serialization/PrimitiveSerializer.h"
#include "api/serialization/Registry.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/ScalarCodec.h"
#include "api/serialization/StructuredSerializer.h"
#include "api/value/RecordTextForm.h"
#include "api/value/ValueHash.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <span>

namespace brantel::api {

template<class R, void (*Write)(const Registry &, const R &, boost::json::object &),
         R (*Read)(const Registry &, const boost::json::object &)>
class RecordSerializer final : public StructuredSerializer
{
public:
    std::string_view wireName() const override { return R::wireName(); }
    std::vector<std::type_index> types() const override { return {typeid(R)}; }

    void serialize(const Registry &registry, const std::any &value, const FullType &,
                   boost::json::object &out) const override
    {
        const R *record = std::any_cast<R>(&value);
        if (!record)
            throw TypeError("Expected a " + std::string(R::wireName()) + " record");
        Write(registry, *record, out);
    }

    std::any deserialize(const Registry &registry, const boost::json::object &members,
                         const FullType &) const override
    {
        return Read(registry, members);
    }
};

struct EnumMember
{
    std::string_view name;
    std::int64_t wire;
};

// A wire enum travels as its member's integer, which is also the C++ enumerator's value. Reading
// takes the integer, else a text as the member's name; anything unknown gives the last member.
template<class E>
class EnumSerializer final : public PrimitiveSerializer
{
public:
    EnumSerializer(std::string_view wireName, std::span<const EnumMember> members)
        : m_wireName(wireName)
        , m_members(members)
    {}

    std::string_view wireName() const override { return m_wireName; }
    std::vector<std::type_index> types() const override { return {typeid(E)}; }

    boost::json::value serialize(const Registry &, const std::any &value,
                                 const FullType &) const override
    {
        const E *member = std::any_cast<E>(&value);
        if (!member)
            throw TypeError("Expected a member of " + std::string(m_wireName));
        return static_cast<std::int64_t>(*member);
    }

    std::any deserialize(const Registry &, const boost::json::value &json,
                         const FullType &) const override
    {
        std::string_view name;
        if (json.is_int64()) {
            for (const EnumMember &member : m_members) {
                if (member.wire == json.get_int64())
                    return static_cast<E>(member.wire);
            }
        } else if (json.is_string()) {
            name = json.get_string();
        }
        for (const EnumMember &member : m_members) {
            if (member.name == name)
                return static_cast<E>(member.wire);
        }
        return static_cast<E>(m_members.back().wire);
    }

private:
    std::string_view m_wireName;
    std::span<const EnumMember> m_members;
};

// Field readers: a failure is wrapped with the field's full type, as the registry would.
namespace field {

template<class Read>
auto readScalar(const boost::json::value &json, const FullType &type, Read read)
{
    try {
        return read(json);
    } catch (const SerializationError &error) {
        throw DeserializationError("Deserializing to '" + type.text()
                                   + "' failed due to: " + error.what());
    }
}

inline bool readBool(const boost::json::value &json, const FullType &type)
{
    return readScalar(json, type, scalar::readBool);
}
inline std::int64_t readInt(const boost::json::value &json, const FullType &type)
{
    return readScalar(json, type, scalar::readInt);
}
inline double readDouble(const boost::json::value &json, const FullType &type)
{
    return readScalar(json, type, scalar::readDouble);
}
inline std::string readString(const boost::json::value &json, const FullType &type)
{
    return readScalar(json, type, scalar::readString);
}
inline JsonValue readJson(const boost::json::value &json, const FullType &)
{
    return JsonValue(json);
}

// Records, wire enums, date-times and collections go through the registry.
template<class T>
T readVia(const Registry &registry, const boost::json::value &json, const FullType &type)
{
    std::any value = registry.read(json, type);
    if (T *typed = std::any_cast<T>(&value))
        return std::move(*typed);
    throw TypeError("Expected a value of " + type.text());
}

inline boost::json::value write(const Registry &, bool value, const FullType &)
{
    return value;
}
inline boost::json::value write(const Registry &, std::int64_t value, const FullType &)
{
    return value;
}
inline boost::json::value write(const Registry &, double value, const FullType &)
{
    return scalar::writeDouble(value);
}
inline boost::json::value write(const Registry &, const std::string &value, const FullType &)
{
    return boost::json::value(std::string_view(value));
}
inline boost::json::value write(const Registry &, const JsonValue &value, const FullType &)
{
    return value.json();
}
template<class T>
boost::json::value write(const Registry &registry, const T &value, const FullType &type)
{
    return registry.write(std::any(value), type);
}

} // namespace field

} // namespace brantel::api
