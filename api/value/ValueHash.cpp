/*
 * Hashes scalars and JSON trees so that values comparing equal hash alike. Wide values fold their
 * upper bits down, because hashCombine reads just the low 29 bits of what it is given.
 */
#include "api/value/ValueHash.h"

#include <boost/json/value.hpp>

#include <bit>
#include <cmath>

namespace brantel::api {

namespace {

std::int64_t hashJson(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return kAbsentHash;
    case boost::json::kind::bool_:
        return valueHash(value.get_bool());
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
        // Numbers that compare equal hash alike whatever their representation.
        return valueHash(value.to_number<double>());
    case boost::json::kind::string:
        return valueHash(std::string(value.get_string()));
    // Chained, so the order of elements counts.
    case boost::json::kind::array: {
        std::uint32_t h = 0;
        for (const auto &item : value.get_array())
            h = hashCombine(h, hashJson(item));
        return hashFinish(h);
    }
    // Members are summed, which makes their order irrelevant. Each key is combined with its value
    // and finished before the addition, tying the two together.
    case boost::json::kind::object: {
        std::uint32_t sum = 0;
        for (const auto &member : value.get_object())
            sum += hashFinish(hashCombine(hashCombine(0, valueHash(std::string(member.key()))),
                                          hashJson(member.value())));
        return hashFinish(sum & 0x1fffffff);
    }
    }
    return 0;
}

} // namespace

std::int64_t valueHash(std::int64_t value)
{
    return value;
}

std::int64_t valueHash(bool value)
{
    return value ? 0x4cf5ad43 : 0x2b992ddf;
}

std::int64_t valueHash(double value)
{
    // 0.0 and -0.0 compare equal but differ in their sign bit, so they must not reach the bit
    // hash.
    if (value == 0)
        return 0;
    // One result for every NaN, whatever its payload.
    if (std::isnan(value))
        return 0x7ff8000;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The shifts by 29 and 58 bring the sign, exponent and upper mantissa bits into the low 29.
    return static_cast<std::int64_t>(bits ^ (bits >> 29) ^ (bits >> 58));
}

std::int64_t valueHash(const std::string &value)
{
    // 64-bit FNV-1a over the bytes, taken as unsigned so that those above 0x7f are not
    // sign-extended.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const unsigned char c : value) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return static_cast<std::int64_t>(h ^ (h >> 29));
}

std::int64_t valueHash(const DateTime &value)
{
    const std::int64_t micros = value.microsecondsSinceEpoch();
    return micros ^ (micros >> 29);
}

std::int64_t valueHash(const JsonValue &value)
{
    return hashJson(value.json());
}

} // namespace brantel::api
