/*
 * Holds a JSON value behind a shared pointer and compares, hashes, measures and checks such values
 * by walking them recursively, as deep as they are nested. Equality and hash belong together: both
 * handle numbers ahead of the other kinds and both ignore the order of object members. A change to
 * what counts as equal needs the matching change in the hash, or hashed containers lose entries.
 */
#include "api/serialization/JsonValue.h"

#include <boost/json/value.hpp>

#include <cmath>
#include <string_view>

namespace brantel::api {

namespace {

bool isNumber(const boost::json::value &v)
{
    return v.is_int64() || v.is_uint64() || v.is_double();
}

bool numbersEqual(const boost::json::value &a, const boost::json::value &b)
{
    // A double on either side takes both through double, so 3 and 3.0 meet as 3.0. Two integers
    // stay off this route, because a double holds whole numbers exactly only up to 2^53.
    if (a.is_double() || b.is_double())
        return a.to_number<double>() == b.to_number<double>();
    if (a.is_int64() && b.is_int64())
        return a.get_int64() == b.get_int64();
    if (a.is_uint64() && b.is_uint64())
        return a.get_uint64() == b.get_uint64();
    // One signed and one unsigned value are left here. The sign is tested before the cast, since
    // -1 would otherwise become 18446744073709551615 and equal that unsigned number.
    const std::int64_t signedValue = a.is_int64() ? a.get_int64() : b.get_int64();
    const std::uint64_t unsignedValue = a.is_uint64() ? a.get_uint64() : b.get_uint64();
    return signedValue >= 0 && static_cast<std::uint64_t>(signedValue) == unsignedValue;
}

} // namespace

JsonValue::JsonValue()
    : m_value(std::make_shared<const boost::json::value>())
{
}

// Held in the default storage: the value given may live in a parse's short-lived arena.
JsonValue::JsonValue(boost::json::value value)
    : m_value(
        std::make_shared<const boost::json::value>(std::move(value), boost::json::storage_ptr()))
{
}

bool JsonValue::isNull() const
{
    return m_value->is_null();
}

std::size_t jsonHeapBytes(const boost::json::value &value)
{
    constexpr std::size_t header = 16;
    switch (value.kind()) {
    case boost::json::kind::string: {
        // Texts of up to 14 bytes live in the value itself.
        const std::size_t size = value.get_string().size();
        // A text of 20 bytes counts 16 + 8 + 20 + 1 = 45, one of 14 counts nothing.
        return size > 14 ? header + 8 + size + 1 : 0;
    }
    case boost::json::kind::array: {
        // The item slots are counted here, and the recursion adds only what each item holds
        // outside its slot. An empty array still counts the fixed 32 bytes.
        std::size_t bytes = header + 16 + sizeof(boost::json::value) * value.get_array().size();
        for (const auto &item : value.get_array())
            bytes += jsonHeapBytes(item);
        return bytes;
    }
    case boost::json::kind::object: {
        const auto &object = value.get_object();
        // A member, its key's own block and the object's hash index.
        std::size_t bytes = header + 32 + (sizeof(boost::json::key_value_pair) + 8) * object.size();
        for (const auto &member : object)
            bytes += header + member.key().size() + 1 + jsonHeapBytes(member.value());
        return bytes;
    }
    // Null, bools and numbers sit inside the value itself and take no block.
    default:
        return 0;
    }
}

bool jsonNumbersFinite(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::double_:
        return std::isfinite(value.get_double());
    case boost::json::kind::array:
        for (const auto &item : value.get_array()) {
            if (!jsonNumbersFinite(item))
                return false;
        }
        return true;
    case boost::json::kind::object:
        for (const auto &member : value.get_object()) {
            if (!jsonNumbersFinite(member.value()))
                return false;
        }
        return true;
    default:
        return true;
    }
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    // Copies sharing one value are settled by the pointer, without a walk.
    return a.m_value == b.m_value || jsonEquals(*a.m_value, *b.m_value);
}

bool jsonEquals(const boost::json::value &a, const boost::json::value &b)
{
    // Numbers come before the kind test, which would turn away 3 held as an integer against 3.0
    // held as a double.
    if (isNumber(a) && isNumber(b))
        return numbersEqual(a, b);
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case boost::json::kind::null:
        return true;
    case boost::json::kind::bool_:
        return a.get_bool() == b.get_bool();
    case boost::json::kind::string:
        return a.get_string() == b.get_string();
    case boost::json::kind::array: {
        const auto &x = a.get_array();
        const auto &y = b.get_array();
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!jsonEquals(x[i], y[i]))
                return false;
        }
        return true;
    }
    case boost::json::kind::object: {
        const auto &x = a.get_object();
        const auto &y = b.get_object();
        // Keys are unique within an object, so with equal sizes it is enough to find each member
        // of x in y; no pass the other way is needed.
        if (x.size() != y.size())
            return false;
        for (const auto &member : x) {
            const auto *other = y.if_contains(member.key());
            if (!other || !jsonEquals(member.value(), *other))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

std::size_t jsonHash(const boost::json::value &value)
{
    // The result depends on the order of the parts, which is what arrays need: [1,2] and [2,1] are
    // different values.
    const auto mix = [](std::size_t h, std::size_t part) {
        return h ^ (part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    };
    // Numbers that compare equal convert to the same double, so they hash alike. 9007199254740992
    // and 9007199254740993 also share a double; they merely collide, as numbersEqual still tells
    // them apart.
    if (isNumber(value))
        return std::hash<double>()(value.to_number<double>());
    const std::size_t kind = static_cast<std::size_t>(value.kind());
    switch (value.kind()) {
    case boost::json::kind::bool_:
        return mix(kind, value.get_bool() ? 1 : 0);
    case boost::json::kind::string:
        return mix(kind, std::hash<std::string_view>()(value.get_string()));
    case boost::json::kind::array: {
        std::size_t h = kind;
        for (const auto &item : value.get_array())
            h = mix(h, jsonHash(item));
        return h;
    }
    case boost::json::kind::object: {
        // A sum, so that member order does not count.
        std::size_t sum = 0;
        // Key and value are mixed before they are added, so that {"a":1,"b":2} and {"a":2,"b":1}
        // are summed from different terms.
        for (const auto &member : value.get_object())
            sum += mix(std::hash<std::string_view>()(member.key()), jsonHash(member.value()));
        return mix(kind, sum);
    }
    default:
        return kind;
    }
}

} // namespace brantel::api
