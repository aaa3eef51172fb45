#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace boost::json {
class value;
} // namespace boost::json

namespace brantel::api::jsontext {

// JSON text appended to out, byte for byte as boost::json::serialize writes the same value, so
// that a record written as text reads the same as one written as a JSON value.
void appendString(std::string &out, std::string_view text);
void appendInt(std::string &out, std::int64_t value);
void appendBool(std::string &out, bool value);
// Any JSON value, through the library's own serializer.
void appendValue(std::string &out, const boost::json::value &value);

} // namespace brantel::api::jsontext
