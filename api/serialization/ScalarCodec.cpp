/*
 * Turns parsed JSON values into C++ scalars and writes doubles back. Each read tests the JSON kind
 * before taking the value and throws TypeError on a mismatch, mostly through refuse, which words
 * the message with kindName. The reads that copy text or a whole JSON tree charge ReadBudget
 * first. writeDouble and readDouble agree on the three texts that stand for numbers JSON cannot
 * express.
 */
#include "api/serialization/ScalarCodec.h"

#include "api/serialization/ReadBudget.h"
#include "api/serialization/TypeError.h"

#include <cmath>
#include <limits>

namespace brantel::api::scalar {

namespace {

// Does not return, which lets the readers end with a call to it and no return statement after it.
[[noreturn]] void refuse(const char *expected, const boost::json::value &json)
{
    throw TypeError(std::string("Expected ") + expected + " but found " + kindName(json));
}

} // namespace

const char *kindName(const boost::json::value &json)
{
    switch (json.kind()) {
    case boost::json::kind::null:
        return "null";
    case boost::json::kind::bool_:
        return "a boolean";
    // Both integer kinds share one wording, so readInt reports a uint64 itself; through refuse it
    // would read "Expected an integer but found an integer".
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
        return "an integer";
    case boost::json::kind::double_:
        return "a real number";
    case boost::json::kind::string:
        return "a string";
    case boost::json::kind::array:
        return "an array";
    case boost::json::kind::object:
        return "an object";
    }
    return "an unknown value";
}

bool readBool(const boost::json::value &json)
{
    if (!json.is_bool())
        refuse("a boolean", json);
    return json.get_bool();
}

std::int64_t readInt(const boost::json::value &json)
{
    if (json.is_int64())
        return json.get_int64();
    // Boost.JSON's parser uses uint64 for integers above the int64 range, such as
    // 9223372036854775808. The kind alone decides here, not the value.
    if (json.is_uint64())
        throw TypeError("Integer out of range: " + std::to_string(json.get_uint64()));
    refuse("an integer", json);
}

double readDouble(const boost::json::value &json)
{
    if (json.is_double())
        return json.get_double();
    // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
    if (json.is_int64())
        return static_cast<double>(json.get_int64());
    if (json.is_uint64())
        return static_cast<double>(json.get_uint64());
    // The match is exact and case-sensitive: "inf" or "1.5" as a string throws.
    if (json.is_string()) {
        const auto &text = json.get_string();
        if (text == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (text == "INF")
            return std::numeric_limits<double>::infinity();
        if (text == "-INF")
            return -std::numeric_limits<double>::infinity();
        throw TypeError("Expected a number but found the string " + std::string(text));
    }
    refuse("a number", json);
}

std::string readString(const boost::json::value &json)
{
    if (!json.is_string())
        refuse("a string", json);
    // Charged before the copy, so the bytes are counted before they are allocated.
    ReadBudget::charge(textHeapBytes(json.get_string().size()));
    return std::string(json.get_string());
}

JsonValue readJson(const boost::json::value &json)
{
    // Held to be written back: a number the text form cannot hold again is refused here.
    if (!jsonNumbersFinite(json))
        throw TypeError("Expected JSON numbers within a double's range");
    ReadBudget::charge(jsonHeapBytes(json) + heapBlockBytes(sizeof(boost::json::value) + 16));
    // Copied once, straight into the heap: a copy by value would first land in the parse's
    // arena, which keeps it until the whole answer is read.
    return JsonValue(boost::json::value(json, boost::json::storage_ptr()));
}

boost::json::value writeDouble(double value)
{
    // JSON has no literal for NaN or the infinities, so they travel as the strings readDouble
    // accepts. The sign and payload of a NaN are lost.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    return value;
}

} // namespace brantel::api::scalar
