/*
 * Converts between calendar dates and day numbers with integer arithmetic, in constant time and at
 * compile time if needed. Both directions count years from 1 March, which puts the leap day at the
 * end.
 */
#pragma once

#include <cstdint>

namespace brantel::api {

// Proleptic Gregorian calendar arithmetic over the whole date-time range, including years past
// the four-digit ones that the standard library's calendar types cannot hold.
struct CivilDay
{
    std::int64_t year;
    int month;
    int day;
};

constexpr bool isLeapYear(std::int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int daysInMonth(std::int64_t year, int month)
{
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12; isValidDay tests it before calling this.
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

constexpr bool isValidDay(std::int64_t year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// Days since 1970-01-01.
constexpr std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted to round down and yearOfEra
    // stays within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

constexpr CivilDay civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February belong to the next calendar year. For day -1 the steps give era 4,
    // yearOfEra 369 and shiftedMonth 9, hence 1969-12-31.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

static_assert(daysFromCivil(1970, 1, 1) == 0);
static_assert(daysFromCivil(2000, 3, 1) == 11017);
static_assert(civilFromDays(-1).year == 1969 && civilFromDays(-1).day == 31);

} // namespace brantel::api
