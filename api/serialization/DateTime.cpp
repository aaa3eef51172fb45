/*
 * Keeps an instant as one count of microseconds since the epoch and converts calendar fields to
 * and from it. The factories turn UTC or local wall-clock fields into that count. The text methods
 * all end in iso8601In, which shifts a local value by its zone offset, splits it into fields and
 * writes them backwards into the caller's buffer.
 */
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
    // A time before the epoch leaves a negative rest, so a day is borrowed: -1 microsecond becomes
    // day -1 with 86,399,999,999 left, which is 23:59:59.999999.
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
    // The read-as-local mark starts out false here, so toUtc() drops it and markedReadAsLocal()
    // has to come after.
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
    // A negative value lets mktime work out whether daylight saving applies at that time.
    wall.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&wall);
    return fromMicrosecondsSinceEpoch(
        static_cast<std::int64_t>(seconds) * kMicrosPerSecond + microsecond, false);
}

std::string DateTime::toIso8601() const
{
    std::string text;
    appendIso8601(text);
    return text;
}

namespace {

// The value's last `width` decimal digits, zero-padded, written backwards from end.
char *digits(char *end, std::int64_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return end;
}

} // namespace

void DateTime::appendIso8601(std::string &out) const
{
    Iso8601Buffer buffer;
    out += iso8601In(buffer);
}

std::string_view DateTime::iso8601In(Iso8601Buffer &buffer) const
{
    std::int64_t wallMicros = m_micros;
    if (!m_utc) {
        // Rounds down, so the offset is looked up for the second that holds the instant: -1 gives
        // -1,000,000 / 1,000,000 = -1, not 0.
        const std::int64_t seconds = m_micros >= 0
            ? m_micros / kMicrosPerSecond
            : (m_micros - kMicrosPerSecond + 1) / kMicrosPerSecond;
        wallMicros += localOffsetSeconds(seconds) * kMicrosPerSecond;
    }
    const Civil c = civilFromMicros(wallMicros);
    // Four digits (with a sign when negative) up to ±9999, then a sign and six digits.
    const bool wide = c.year < -9999 || c.year > 9999;
    // "yyyy-MM-ddTHH:mm:ss.mmm" after the year, then three more digits when the microseconds
    // are not whole milliseconds, written from the end.
    char *end = buffer.data() + buffer.size();
    // The longest text, a signed six-digit year with microseconds and the Z, takes 30 of the 32
    // characters.
    char *at = end;
    if (m_utc)
        *--at = 'Z';
    // These go in first because writing runs backwards: 5,250 microseconds give 250, then 005,
    // which reads .005250.
    if (c.micro % 1000 != 0)
        at = digits(at, c.micro % 1000, 3);
    at = digits(at, c.micro / 1000, 3);
    *--at = '.';
    at = digits(at, c.second, 2);
    *--at = ':';
    at = digits(at, c.minute, 2);
    *--at = ':';
    at = digits(at, c.hour, 2);
    *--at = 'T';
    at = digits(at, c.day, 2);
    *--at = '-';
    at = digits(at, c.month, 2);
    *--at = '-';
    at = digits(at, std::llabs(c.year), wide ? 6 : 4);
    if (c.year < 0)
        *--at = '-';
    else if (wide)
        *--at = '+';
    // The text ends at the buffer's end but starts past its front, and the view lasts only as long
    // as the buffer.
    return {at, end};
}

} // namespace brantel::api
