#pragma once

#include "api/serialization/DateTime.h"

#include <string_view>

namespace brantel::api {

// The calendar fields of a parsed ISO 8601 text, before any turn into UTC.
struct Iso8601Parts
{
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    bool hasZone = false;
    int offsetMinutes = 0;
};

// yyyy-MM-dd, optionally "T" or a blank and HH:mm[:ss[.fraction]], optionally "Z" or an offset
// ±HH[:mm]. Fraction digits past the sixth are dropped. Throws FormatError.
Iso8601Parts parseIso8601(std::string_view text);

// A text with a zone names an instant (UTC); one without is local wall-clock time.
DateTime parseIso8601DateTime(std::string_view text);

} // namespace brantel::api
