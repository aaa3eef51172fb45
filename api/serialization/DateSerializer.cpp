/*
 * Carries a Date through JSON as text. Reading first splits the text into its written fields, and
 * only a text with a zone is parsed again as an instant to find its UTC day.
 */
#include "api/serialization/DateSerializer.h"

#include "api/serialization/CivilCalendar.h"
#include "api/serialization/Date.h"
#include "api/serialization/Iso8601.h"
#include "api/serialization/ScalarCodec.h"
#include "api/serialization/TypeError.h"

namespace brantel::api {

const DateSerializer &DateSerializer::instance()
{
    static const DateSerializer serializer;
    return serializer;
}

std::string_view DateSerializer::wireName() const
{
    return "Date";
}

std::vector<std::type_index> DateSerializer::types() const
{
    return {typeid(Date)};
}

boost::json::value DateSerializer::serialize(const Registry &, const std::any &value,
                                             const FullType &) const
{
    const Date *date = std::any_cast<Date>(&value);
    if (!date)
        throw TypeError("Expected a Date");
    return boost::json::value(date->toString());
}

std::any DateSerializer::deserialize(const Registry &, const boost::json::value &json,
                                     const FullType &) const
{
    const std::string text = scalar::readString(json);
    const Iso8601Parts parts = parseIso8601(text);
    // 2024-03-05T23:30-05:00 is 04:30 UTC on the 6th and so gives March 6; without the offset it
    // gives March 5.
    if (!parts.hasZone)
        return Date(parts.year, parts.month, parts.day);
    const DateTime instant = parseIso8601DateTime(text);
    constexpr std::int64_t microsPerDay = 86'400'000'000;
    const std::int64_t micros = instant.microsecondsSinceEpoch();
    // Division rounds toward zero, so a time before the epoch with a remainder needs one day less:
    // -1 microsecond gives 0 - 1 = -1, the last day of 1969.
    const std::int64_t days = micros / microsPerDay - (micros % microsPerDay < 0 ? 1 : 0);
    const CivilDay day = civilFromDays(days);
    return Date(static_cast<int>(day.year), day.month, day.day);
}

} // namespace brantel::api
