/*
 * Defines how records and their fields hash. A valueHash overload turns a field into 64 bits,
 * hashCombine mixes it into a 29-bit state, and hashFinish scrambles the final state. Lists chain
 * their elements because order matters to them; maps and sets add theirs up because it does not.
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
#include <type_traits>

namespace brantel::api {

// The contribution of every absent field, in every record.
inline constexpr std::int64_t kAbsentHash = 0x2c6f1a7;

// One step of the 29-bit one-at-a-time record hash: adds the low 29 bits of a field's hash.
constexpr std::uint32_t hashCombine(std::uint32_t h, std::int64_t value)
{
    // Going through uint64 makes negative values well defined: -1 contributes 0x1fffffff. The
    // state stays below 2^29, so the sum cannot overflow 32 bits.
    h = (h + static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0x1fffffff))
        & 0x1fffffff;
    h = (h + ((h & 0x7ffff) << 10)) & 0x1fffffff;
    return h ^ (h >> 6);
}

// Maps 0 to 0, and 1 through 9 to 294921.
constexpr std::uint32_t hashFinish(std::uint32_t h)
{
    h = (h + ((h & 0x3ffffff) << 3)) & 0x1fffffff;
    h = h ^ (h >> 11);
    return (h + ((h & 0x3fff) << 15)) & 0x1fffffff;
}

std::int64_t valueHash(std::int64_t value);
// A string literal would land here, since pointer to bool is a standard conversion and beats
// building a std::string; callers convert text explicitly.
std::int64_t valueHash(bool value);
std::int64_t valueHash(double value);
std::int64_t valueHash(const std::string &value);
std::int64_t valueHash(const DateTime &value);
std::int64_t valueHash(const JsonValue &value);

// Wire enums hash as their wire integers, which are their underlying values.
template<class E>
requires std::is_enum_v<E> std::int64_t valueHash(E value)
{
    return static_cast<std::int64_t>(value);
}

// Records and Date.
template<class R>
requires requires(const R &r)
{
    {
        r.hashCode()
        } -> std::convertible_to<std::int64_t>;
}
std::int64_t valueHash(const R &record)
{
    return record.hashCode();
}

template<class T> std::int64_t valueHash(const std::optional<T> &value)
{
    return value ? valueHash(*value) : kAbsentHash;
}

template<class T> std::int64_t valueHash(const List<T> &list)
{
    std::uint32_t h = 0;
    for (const T &item : list)
        h = hashCombine(h, valueHash(item));
    // The size separates lists that chain alike: 0 leaves the state at 0, so [] and [0] would
    // otherwise collide.
    return hashFinish(hashCombine(h, static_cast<std::int64_t>(list.size())));
}

// Order-free, as map equality is.
template<class V> std::int64_t valueHash(const Map<V> &map)
{
    // Wraps modulo 2^32, which still leaves the low 29 bits independent of order.
    std::uint32_t sum = 0;
    for (const auto &entry : map)
        sum += hashFinish(
            hashCombine(hashCombine(0, valueHash(entry.first)), valueHash(entry.second)));
    return hashFinish(hashCombine(sum & 0x1fffffff, static_cast<std::int64_t>(map.size())));
}

// Adds the raw element hashes, so insertion order has no effect, in line with Set equality.
template<class T> std::int64_t valueHash(const Set<T> &set)
{
    std::uint32_t sum = 0;
    for (const T &item : set)
        sum += static_cast<std::uint32_t>(valueHash(item));
    return hashFinish(hashCombine(sum & 0x1fffffff, static_cast<std::int64_t>(set.size())));
}

} // namespace brantel::api
