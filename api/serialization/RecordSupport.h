/*
 * Turns a C++ slot type into a table of function pointers, so that the shared record code can
 * handle fields of different types through void pointers. On the way in, a JSON value goes through
 * a field reader to the scalar codec or the registry, and the result is assigned to a slot that
 * must already be constructed. On the way out, the held value goes through overloads that build a
 * JSON value or append JSON text. The value accessors don't check for an empty slot, so presence
 * has to be settled before text, write or writeText is called.
 */
#pragma once

// The field readers and writers and the field operation tables of one slot type. Included by
// the sources that define the tables: the scalar ones and each domain's registration.

#include "api/serialization/CollectionFactories.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/FieldOps.h"
#include "api/serialization/FullType.h"
#include "api/serialization/JsonText.h"
#include "api/serialization/Registry.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/ScalarCodec.h"
#include "api/serialization/TypeError.h"
#include "api/value/RecordTextForm.h"
#include "api/value/ValueHash.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cmath>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

namespace brantel::api {

// Field readers: a failure is wrapped with the field's full type, as the registry would.
namespace field {

// Only a SerializationError is wrapped; other exceptions, such as a failed allocation, pass
// through unchanged.
template<class Read>
auto readScalar(const boost::json::value &json, const FullType &type, Read read)
{
    try {
        return read(json);
    } catch (const SerializationError &error) {
        // Thrown inside the handler, where current_exception still refers to the codec's error, so
        // the original travels along with the new message.
        throw DeserializationError("Deserializing to '" + type.text()
                                       + "' failed due to: " + error.what(),
                                   std::current_exception());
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
inline JsonValue readJson(const boost::json::value &json, const FullType &type)
{
    return readScalar(json, type, scalar::readJson);
}

// Records, wire enums, date-times and collections go through the registry.
template<class T>
T readVia(const Registry &registry, const boost::json::value &json, const FullType &type)
{
    std::any value = registry.read(json, type);
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type only: an any holding an int does not read as a std::int64_t.
    if (T *typed = std::any_cast<T>(&value))
        return std::move(*typed);
    throw TypeError("Expected a value of " + type.text());
}

// These plain overloads win over the template below only when the argument has exactly their type.
// An int, for example, would pick the template and go to the registry instead of converting to
// std::int64_t.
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
// The any holds a copy of the value under its own type T, so T must be copy constructible.
template<class T>
boost::json::value write(const Registry &registry, const T &value, const FullType &type)
{
    return registry.write(std::any(value), type);
}

inline void writeText(const Registry &, bool value, const FullType &, std::string &out)
{
    jsontext::appendBool(out, value);
}
inline void writeText(const Registry &, std::int64_t value, const FullType &, std::string &out)
{
    jsontext::appendInt(out, value);
}
inline void writeText(const Registry &, double value, const FullType &, std::string &out)
{
    // Goes through the same conversion as write, so both output paths agree on how a real that is
    // not finite looks.
    jsontext::appendValue(out, scalar::writeDouble(value));
}
inline void writeText(const Registry &, const std::string &value, const FullType &,
                      std::string &out)
{
    jsontext::appendString(out, value);
}
inline void writeText(const Registry &, const JsonValue &value, const FullType &, std::string &out)
{
    jsontext::appendValue(out, value.json());
}
template<class T>
void writeText(const Registry &registry, const T &value, const FullType &type, std::string &out)
{
    registry.writeText(std::any(value), type, out);
}

} // namespace field

// The operations of one slot type: std::optional<T>, or T for a required field.
template<class Slot> struct SlotOps
{
    static constexpr bool optional = false;
    using Value = Slot;
};

// Strips one optional: a slot of std::optional<std::string> has the value type std::string, and
// the scalar branches below compare against that.
template<class T> struct SlotOps<std::optional<T>>
{
    static constexpr bool optional = true;
    using Value = T;
};

template<class Slot> class FieldOpsOf final
{
    using Value = typename SlotOps<Slot>::Value;

    static const Slot &slot(const void *p) { return *static_cast<const Slot *>(p); }
    // Dereferences an optional without a check, so the slot must hold a value. RecordLayout meets
    // this by visiting only held fields when it writes or prints.
    static const Value &value(const void *p)
    {
        if constexpr (SlotOps<Slot>::optional)
            return *slot(p);
        else
            return slot(p);
    }

    static bool present(const void *p)
    {
        if constexpr (SlotOps<Slot>::optional)
            return slot(p).has_value();
        else
            return true;
    }
    // Compares whole slots, so two empty optionals are equal, while an empty one differs from one
    // holding an empty string.
    static bool equal(const void *a, const void *b) { return slot(a) == slot(b); }
    // Takes the slot and not its value, since a record's hash also covers fields it does not keep,
    // through absent.
    static std::int64_t hash(const void *p) { return valueHash(slot(p)); }
    static void text(RecordTextForm &form, std::string_view name, const void *p)
    {
        form.add(name, value(p));
    }
    static void write(const Registry &registry, const void *p, const FullType &type,
                      std::string_view key, boost::json::object &out)
    {
        // Scalars are made in their member's place rather than made apart and moved in; a real
        // that is not finite is written as a text.
        const Value &v = value(p);
        // In each branch emplace leaves a member that already has this key as it is.
        if constexpr (std::is_same_v<Value, std::string>) {
            out.emplace(key, boost::json::string_view(v.data(), v.size()));
        } else if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, std::int64_t>) {
            out.emplace(key, v);
        } else if constexpr (std::is_same_v<Value, double>) {
            if (std::isfinite(v))
                out.emplace(key, v);
            else
                out.emplace(key, field::write(registry, v, type));
        } else {
            out.emplace(key, field::write(registry, v, type));
        }
    }
    static void writeText(const Registry &registry, const void *p, const FullType &type,
                          std::string &out)
    {
        field::writeText(registry, value(p), type, out);
    }
    static void read(const Registry &registry, const boost::json::value &json, const FullType &type,
                     void *p)
    {
        // The slot must be alive already. The value is read in full before it is assigned, so a
        // reader that throws leaves the slot as it was, still fit for destroy.
        Slot &target = *static_cast<Slot *>(p);
        if constexpr (std::is_same_v<Value, bool>)
            target = field::readBool(json, type);
        else if constexpr (std::is_same_v<Value, std::int64_t>)
            target = field::readInt(json, type);
        else if constexpr (std::is_same_v<Value, double>)
            target = field::readDouble(json, type);
        else if constexpr (std::is_same_v<Value, std::string>)
            target = field::readString(json, type);
        else if constexpr (std::is_same_v<Value, JsonValue>)
            target = field::readJson(json, type);
        else
            target = field::readVia<Value>(registry, json, type);
    }

    // A record's slots move while it is packed, where a failure would leave half of it.
    static_assert(std::is_nothrow_move_constructible_v<Slot>);
    // The parentheses value-initialize: a std::int64_t starts at 0, a bool at false and an
    // optional empty, which is what a slot keeps when no entry is read into it.
    static void construct(void *to) { new (to) Slot(); }
    // The source stays alive in a moved-from state and still needs its destroy. A moved-from
    // optional still reports a value, so presence must be taken before the move.
    static void moveInto(void *from, void *to)
    {
        new (to) Slot(std::move(*static_cast<Slot *>(from)));
    }
    // Ends the slot's lifetime but frees no memory; the storage belongs to the caller's block or
    // stack buffer.
    static void destroy(void *p) { static_cast<Slot *>(p)->~Slot(); }
    // Stands in for a field that a packed record does not keep. RecordLayout also asks present
    // about it: true means the slot type always holds a value. It is shared by all records, so it
    // must stay unmodified.
    static inline const Slot absent {};

public:
    // Filled by position, so the order must follow FieldOps. Size and alignment drive the block
    // layout: a 1-byte bool followed by an 8-byte integer aligned to 8 puts the integer at offset
    // 8 and ends at 16.
    static constexpr FieldOps ops {&present,   &equal,   &hash,        &text,         &write,
                                   &writeText, &read,    sizeof(Slot), alignof(Slot), &construct,
                                   &moveInto,  &destroy, &absent};
};

} // namespace brantel::api
