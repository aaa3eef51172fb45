/*
 * Gives field values one overloaded function that appends their text to a string. Constraints pick
 * the overload for enums and for types with toString, and collections call back into the set for
 * their elements, so nesting works to any depth. Output goes straight into the caller's string,
 * which is extended and not cleared.
 */
#pragma once

#include "api/serialization/DateTime.h"
#include "api/serialization/JsonValue.h"
#include "api/serialization/List.h"
#include "api/serialization/Map.h"
#include "api/serialization/Set.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace brantel::api {

// The text that a field value contributes to a record's text form.
void appendValueText(std::string &out, std::string_view value);
void appendValueText(std::string &out, const std::string &value);
void appendValueText(std::string &out, std::int64_t value);
// A string literal would choose this overload over string_view, as pointer to bool is a standard
// conversion.
void appendValueText(std::string &out, bool value);
void appendValueText(std::string &out, double value);
void appendValueText(std::string &out, const DateTime &value);
void appendValueText(std::string &out, const JsonValue &value);

// Wire enums print their member names; each enum supplies enumMemberName.
template<class E>
requires std::is_enum_v<E>
void appendValueText(std::string &out, E value)
{
    // Found through the enum's own namespace when the template is instantiated, so enumMemberName
    // must be declared there.
    out += enumMemberName(value);
}

// Records and Date print their own text form.
template<class R>
requires requires(const R &r)
{
    {
        r.toString()
        } -> std::convertible_to<std::string>;
}
void appendValueText(std::string &out, const R &record)
{
    out += record.toString();
}

// Only inside collections: a null element prints as null.
template<class T> void appendValueText(std::string &out, const std::optional<T> &value)
{
    if (value)
        appendValueText(out, *value);
    else
        out += "null";
}

// "[a, b]"
template<class Sequence> void appendSequenceText(std::string &out, const Sequence &items)
{
    out += '[';
    // Puts the separator before every element but the first, so an empty sequence gives "[]".
    bool first = true;
    for (const auto &item : items) {
        if (!first)
            out += ", ";
        first = false;
        // Argument-dependent lookup at instantiation also finds overloads declared further down,
        // such as the one for Map.
        appendValueText(out, item);
    }
    out += ']';
}

template<class T> void appendValueText(std::string &out, const List<T> &list)
{
    appendSequenceText(out, list);
}

// Prints in insertion order, so two equal sets can give different texts.
template<class T> void appendValueText(std::string &out, const Set<T> &set)
{
    appendSequenceText(out, set);
}

template<class V> void appendValueText(std::string &out, const Map<V> &map)
{
    // Gives "{a: 1, b: 2}", or "{}" for an empty map. Keys are appended as they are, without
    // quotes.
    out += '{';
    bool first = true;
    for (const auto &entry : map) {
        if (!first)
            out += ", ";
        first = false;
        out += entry.first;
        out += ": ";
        appendValueText(out, entry.second);
    }
    out += '}';
}

} // namespace brantel::api
