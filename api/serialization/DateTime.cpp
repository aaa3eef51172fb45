#include "api/serialization/DateTime.h"

#include "api/serialization/CivilCalendar.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace brantel::api {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

struct Civil
{
    std::int64_t year;
    int month, day, hour, minute, second, micro;
};

Civil civilFromMicros(std::int64_t micros)
{
    std::int64_t days = micros / kMicrosPerDay;
    std::int64_t rest = micros % kMicrosPerDay;
    if (rest < 0) {
        rest += kMicrosPerDay;
        --days;
    }
    const CivilDay day = civilFromDays(days);
    const std::int64_t seconds = rest / kMicrosPerSecond;
    return {day.year,
            day.month,
            day.day,
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60),
            static_cast<int>(rest % kMicrosPerSecond)};
}

std::int64_t localOffsetSeconds(std::int64_t utcSeconds)
{
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local {};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

} // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc)
{
    DateTime result;
    result.m_micros = micros;
    result.m_utc = isUtc;
    return result;
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second,
                       int microsecond)
{
    const std::int64_t seconds
        = daysFromCivil(year, month, day) * 86'400 + hour * 3600 + minute * 60 + second;
    return fromMicrosecondsSinceEpoch(seconds * kMicrosPerSecond + microsecond, true);
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second,
                         int microsecond)
{
    std::tm wall {};
    wall.tm_year = year - 1900;
    wall.tm_mon = month - 1;
    wall.tm_mday = day;
    wall.tm_hour = hour;
    wall.tm_min = minute;
    wall.tm_sec = second;
    wall.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&wall);
    return fromMicrosecondsSinceEpoch(
        static_cast<std::int64_t>(seconds) * kMicrosPerSecond + microsecond, false);
}

std::string DateTime::toIso8601() const
{
    std::int64_t wallMicros = m_micros;
    if (!m_utc) {
        const std::int64_t seconds = m_micros >= 0
            ? m_micros / kMicrosPerSecond
            : (m_micros - kMicrosPerSecond + 1) / kMicrosPerSecond;
        wallMicros += localOffsetSeconds(seconds) * kMicrosPerSecond;
    }
    const Civil c = civilFromMicros(wallMicros);
    // Four digits (with a sign when negative) up to ±9999, then a sign and six digits.
    const bool wide = c.year < -9999 || c.year > 9999;
    const char *sign = c.year < 0 ? "-" : (wide ? "+" : "");
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%s%0*lld-%02d-%02dT%02d:%02d:%02d.%03d",
                               sign, wide ? 6 : 4, static_cast<long long>(std::llabs(c.year)),
                               c.month, c.day, c.hour, c.minute, c.second, c.micro / 1000);
    std::string text(buffer, static_cast<std::size_t>(length));
    if (c.micro % 1000 != 0) {
        length = std::snprintf(buffer, sizeof buffer, "%03d", c.micro % 1000);
        text.append(buffer, static_cast<std::size_t>(length));
    }
    if (m_utc)
        text += 'Z';
    return text;
}

} // namespace brantel::api
