/*
 * Parses ISO 8601 text in one pass with a Cursor that moves only over characters it has accepted,
 * and throws a FormatError quoting the whole text for anything else. parseIso8601 gives the fields
 * as written, with a zone offset kept beside them. parseIso8601DateTime turns those fields into a
 * UTC instant, taking a text without a zone as local time.
 */
#include "api/serialization/Iso8601.h"

#include "api/serialization/CivilCalendar.h"
#include "api/serialization/FormatError.h"

#include <cstdlib>
#include <string>

namespace brantel::api {

namespace {

class Cursor
{
public:
    explicit Cursor(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos == m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    bool take(char c)
    {
        // At the end peek() gives a zero character, which matches nothing asked for here, so a
        // cut-off text needs no separate check.
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    int digits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = peek();
            if (c < '0' || c > '9')
                fail();
            value = value * 10 + (c - '0');
            ++m_pos;
        }
        return value;
    }
    bool digitNext() const { return peek() >= '0' && peek() <= '9'; }
    [[noreturn]] void fail() const
    {
        throw FormatError("Invalid date format " + std::string(m_text));
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

void checkRange(const Cursor &cursor, int value, int low, int high)
{
    if (value < low || value > high)
        cursor.fail();
}

} // namespace

Iso8601Parts parseIso8601(std::string_view text)
{
    Cursor in(text);
    Iso8601Parts parts;
    // Four to six year digits, with an optional sign: what the writer makes of wide years.
    const bool negative = in.take('-');
    if (!negative)
        in.take('+');
    parts.year = in.digits(4);
    // 12024-03-05 first gives 1202, then 1202 * 10 + 4 = 12024; the dash ends the year.
    for (int extra = 0; extra < 2 && in.digitNext(); ++extra)
        parts.year = parts.year * 10 + in.digits(1);
    if (negative)
        parts.year = -parts.year;
    if (!in.take('-'))
        in.fail();
    parts.month = in.digits(2);
    if (!in.take('-'))
        in.fail();
    parts.day = in.digits(2);
    // A date-time spans 100,000,000 days either side of the epoch; past that it cannot be held.
    if (!isValidDay(parts.year, parts.month, parts.day)
        || std::abs(daysFromCivil(parts.year, parts.month, parts.day)) > 100'000'000)
        in.fail();

    if (in.take('T') || in.take(' ')) {
        parts.hour = in.digits(2);
        if (!in.take(':'))
            in.fail();
        parts.minute = in.digits(2);
        if (in.take(':')) {
            parts.second = in.digits(2);
            if (in.take('.') || in.take(',')) {
                if (!in.digitNext())
                    in.fail();
                // Each digit weighs a tenth of the one before: .25 gives 200,000 + 50,000. From
                // the seventh digit the scale is 0, so further digits are read but dropped, not
                // rounded.
                int scale = 100'000;
                while (in.digitNext()) {
                    parts.microsecond += in.digits(1) * scale;
                    scale /= 10;
                }
            }
        }
        // An hour of 24 and a leap second of 60 are refused here, though digits() accepts them.
        checkRange(in, parts.hour, 0, 23);
        checkRange(in, parts.minute, 0, 59);
        checkRange(in, parts.second, 0, 59);

        // A zone is looked for only after a time, so 2024-03-05Z fails the end check below.
        if (in.take('Z') || in.take('z')) {
            parts.hasZone = true;
        } else if (in.peek() == '+' || in.peek() == '-') {
            int sign = 1;
            if (in.take('-'))
                sign = -1;
            else
                in.take('+');
            const int hours = in.digits(2);
            int minutes = 0;
            // +05:30, +0530 and +05 are all accepted.
            if (in.take(':'))
                minutes = in.digits(2);
            else if (in.digitNext())
                minutes = in.digits(2);
            checkRange(in, hours, 0, 23);
            checkRange(in, minutes, 0, 59);
            parts.hasZone = true;
            // The sign covers the minutes too: -05:30 gives -(300 + 30) = -330.
            parts.offsetMinutes = sign * (hours * 60 + minutes);
        }
    }
    if (!in.atEnd())
        in.fail();
    return parts;
}

DateTime parseIso8601DateTime(std::string_view text)
{
    const Iso8601Parts p = parseIso8601(text);
    if (!p.hasZone)
        return DateTime::local(p.year, p.month, p.day, p.hour, p.minute, p.second, p.microsecond)
            .toUtc()
            .markedReadAsLocal();
    const DateTime wall
        = DateTime::utc(p.year, p.month, p.day, p.hour, p.minute, p.second, p.microsecond);
    // A positive offset means the wall clock is ahead of UTC, so it is taken off: 10:00+02:00
    // becomes 08:00 UTC.
    const DateTime instant = DateTime::fromMicrosecondsSinceEpoch(
        wall.microsecondsSinceEpoch() - std::int64_t(p.offsetMinutes) * 60'000'000, true);
    // An offset of +00:00 is treated like Z; both leave the instant unmarked.
    return p.offsetMinutes == 0 ? instant : instant.markedReadAsLocal();
}

} // namespace brantel::api
