#pragma once

#include "api/serialization/JsonValue.h"

#include <boost/json/value.hpp>

#include <cstdint>
#include <string>

namespace brantel::api {

// The JSON forms of the scalar kinds, shared by their serializers and the record field readers.
// Reads throw TypeError for a JSON value of the wrong kind.
namespace scalar {

bool readBool(const boost::json::value &json);
// A JSON integer only: 5.0 and 5e0 are refused.
std::int64_t readInt(const boost::json::value &json);
// Any JSON number, or "NaN", "INF", "-INF".
double readDouble(const boost::json::value &json);
std::string readString(const boost::json::value &json);
JsonValue readJson(const boost::json::value &json);

boost::json::value writeDouble(double value);

const char *kindName(const boost::json::value &json);

} // namespace scalar

} // namespace brantel::api
