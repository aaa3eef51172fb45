/*
 * Prints scalars and JSON trees for reading, not for parsing: strings and keys appear without
 * quotes or escapes. JSON containers recurse through appendJson, and scalar nodes mostly reuse the
 * overloads for plain field values, so a number looks the same in both places.
 */
#include "api/value/ValueText.h"

#include <boost/json/value.hpp>

#include <array>
#include <charconv>
#include <cmath>

namespace brantel::api {

namespace {

// The object {"a":["x",null]} prints as {a: [x, null]}. The string "null" and a JSON null give the
// same text.
void appendJson(std::string &out, const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        out += "null";
        return;
    case boost::json::kind::bool_:
        appendValueText(out, value.get_bool());
        return;
    case boost::json::kind::int64:
        appendValueText(out, value.get_int64());
        return;
    case boost::json::kind::uint64:
        // Converted directly because no overload takes uint64, and the int64, bool and double ones
        // would be ambiguous.
        out += std::to_string(value.get_uint64());
        return;
    case boost::json::kind::double_:
        appendValueText(out, value.get_double());
        return;
    case boost::json::kind::string:
        out += std::string_view(value.get_string());
        return;
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto &item : value.get_array()) {
            if (!first)
                out += ", ";
            first = false;
            appendJson(out, item);
        }
        out += ']';
        return;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto &member : value.get_object()) {
            if (!first)
                out += ", ";
            first = false;
            out += std::string_view(member.key());
            out += ": ";
            appendJson(out, member.value());
        }
        out += '}';
        return;
    }
    }
}

} // namespace

void appendValueText(std::string &out, std::string_view value)
{
    out += value;
}

void appendValueText(std::string &out, const std::string &value)
{
    out += value;
}

void appendValueText(std::string &out, std::int64_t value)
{
    out += std::to_string(value);
}

void appendValueText(std::string &out, bool value)
{
    out += value ? "true" : "false";
}

void appendValueText(std::string &out, double value)
{
    // Handled before to_chars, which would spell these values "nan" and "inf".
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "INF" : "-INF";
        return;
    }
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // at most 24 characters, so 32 suffice and the error code needs no check. 0.1 prints as 0.1
    // and 5.0 as 5.
    std::array<char, 32> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars adds no terminator; result.ptr marks the end of the text.
    out.append(buffer.data(), result.ptr);
}

void appendValueText(std::string &out, const DateTime &value)
{
    out += value.toIso8601();
}

void appendValueText(std::string &out, const JsonValue &value)
{
    appendJson(out, value.json());
}

} // namespace brantel::api
