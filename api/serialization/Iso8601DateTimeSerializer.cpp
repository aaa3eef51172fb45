/*
 * Turns a DateTime held in a std::any into ISO 8601 text and back. Writing has two routes, a JSON
 * value and text appended straight to a string, and both refuse a wrong type first and a value not
 * in UTC second, so they accept the same input. Reading leaves the text to parseIso8601DateTime.
 */
#include "api/serialization/Iso8601DateTimeSerializer.h"

#include "api/serialization/ArgumentError.h"
#include "api/serialization/Iso8601.h"
#include "api/serialization/ScalarCodec.h"
#include "api/serialization/TypeError.h"

namespace brantel::api {

const Iso8601DateTimeSerializer &Iso8601DateTimeSerializer::instance()
{
    static const Iso8601DateTimeSerializer serializer;
    return serializer;
}

std::string_view Iso8601DateTimeSerializer::wireName() const
{
    return "DateTime";
}

std::vector<std::type_index> Iso8601DateTimeSerializer::types() const
{
    return {typeid(DateTime)};
}

boost::json::value Iso8601DateTimeSerializer::serialize(const Registry &, const std::any &value,
                                                        const FullType &) const
{
    // The pointer form of any_cast gives null for another type or an empty any instead of throwing
    // std::bad_any_cast.
    const DateTime *dateTime = std::any_cast<DateTime>(&value);
    if (!dateTime)
        throw TypeError("Expected a DateTime");
    if (!dateTime->isUtc())
        throw ArgumentError("dateTime", "Must be in utc for serialization.");
    // A named buffer, so that it is still alive while the JSON value is made from the text.
    DateTime::Iso8601Buffer buffer;
    return boost::json::value(dateTime->iso8601In(buffer));
}

bool Iso8601DateTimeSerializer::writeText(const Registry &, const std::any &value, const FullType &,
                                          std::string &out) const
{
    const DateTime *dateTime = std::any_cast<DateTime>(&value);
    if (!dateTime)
        throw TypeError("Expected a DateTime");
    // Both checks come before the opening quote, so a refused value leaves out as it was.
    if (!dateTime->isUtc())
        throw ArgumentError("dateTime", "Must be in utc for serialization.");
    // The ISO text needs no escaping.
    out += '"';
    dateTime->appendIso8601(out);
    out += '"';
    return true;
}

std::any Iso8601DateTimeSerializer::deserialize(const Registry &, const boost::json::value &json,
                                                const FullType &) const
{
    return parseIso8601DateTime(scalar::readString(json));
}

} // namespace brantel::api
