/*
 * Checks the date ranges, the date texts and the conversions to and from the API's form. Expected
 * values are mostly built with local(), so they hold in whatever zone the machine has; tests that
 * need a known offset set one through LocalZone. Equality of two QDateTime values compares the
 * moment, so the time spec is checked apart where it matters. The wire tests send text through the
 * real serializers before formatting it.
 */
#include "ui_kit/format/DateHelpers.h"
#include "tests/ui_kit/UiKitTestSupport.h"

#include "api/serialization/Serializers.h"
#include "ui_kit/format/ApiDates.h"

#include <boost/json.hpp>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace brantel {
namespace {

// Runs a test in a fixed local zone (POSIX form, needs no zone database) and puts the
// machine's zone back afterwards.
class LocalZone : public ::testing::Test
{
protected:
    // May be called several times in one test. Dates that depend on the zone have to be built
    // after it.
    void useZone(const char *posixZone)
    {
        // Only the first call saves, or a second one would take the test's own zone for the
        // machine's.
        if (!m_saved) {
            const char *current = std::getenv("TZ");
            // An unset TZ is saved as an empty text, so m_saved also tells that a zone was
            // changed; m_hadZone keeps unset apart from set but empty.
            m_saved = current ? std::optional<std::string>(current) : std::string();
            m_hadZone = current != nullptr;
        }
        qputenv("TZ", posixZone);
        // Makes the C library read TZ again; changing the variable alone may leave the old zone in
        // use.
        tzset();
    }
    void TearDown() override
    {
        // A test that never called useZone has nothing to put back.
        if (!m_saved)
            return;
        if (m_hadZone)
            qputenv("TZ", QByteArray::fromStdString(*m_saved));
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_saved;
    bool m_hadZone = false;
};

// Month and day count from 1, and the time defaults to midnight, so local(2024, 3, 5) is also the
// start of that day.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::LocalTime);
}

// Each range is worked out from the given now, not from the clock, so the cases do not change with
// the day they run on.
TEST(DateRange, SpansOfEachFilterType)
{
    using T = DateRangeFilterType;
    struct Case
    {
        T type;
        QDateTime now;
        QDateTime start;
        QDateTime end;
    };
    // A Wednesday, whose week runs from Monday the 11th to Sunday the 17th; the cases after it
    // also try both edge days of that week.
    const QDateTime wednesday = local(2024, 3, 13, 15, 45);
    const Case cases[] = {
        {T::today, wednesday, local(2024, 3, 13), local(2024, 3, 13, 23, 59, 59)},
        {T::other, wednesday, local(2024, 3, 13), local(2024, 3, 13, 23, 59, 59)},
        {T::thisWeek, wednesday, local(2024, 3, 11), local(2024, 3, 17, 23, 59, 59)},
        {T::thisWeek, local(2024, 3, 11, 0, 0, 1), local(2024, 3, 11),
         local(2024, 3, 17, 23, 59, 59)},
        {T::thisWeek, local(2024, 3, 17, 23, 59), local(2024, 3, 11),
         local(2024, 3, 17, 23, 59, 59)},
        // A week across the turn of a year.
        {T::thisWeek, local(2025, 1, 1), local(2024, 12, 30), local(2025, 1, 5, 23, 59, 59)},
        {T::thisMonth, local(2024, 2, 10), local(2024, 2, 1), local(2024, 2, 29, 23, 59, 59)},
        {T::thisMonth, local(2023, 2, 10), local(2023, 2, 1), local(2023, 2, 28, 23, 59, 59)},
        {T::thisMonth, local(2024, 12, 31), local(2024, 12, 1), local(2024, 12, 31, 23, 59, 59)},
        {T::lastMonth, local(2025, 1, 15), local(2024, 12, 1), local(2024, 12, 31, 23, 59, 59)},
        {T::lastMonth, local(2024, 3, 31), local(2024, 2, 1), local(2024, 2, 29, 23, 59, 59)},
        {T::thisYear, wednesday, local(2024, 1, 1), local(2024, 12, 31, 23, 59, 59)},
        {T::lastYear, wednesday, local(2023, 1, 1), local(2023, 12, 31, 23, 59, 59)},
    };
    for (const auto &c : cases) {
        // Names the filter and the moment in a failure, as all cases share these lines.
        const auto name = textForm(c.type) + u' ' + c.now.toString(Qt::ISODate);
        EXPECT_EQ(dateRangeStartDate(c.type, c.now), c.start) << name.toStdString();
        EXPECT_EQ(dateRangeEndDate(c.type, c.now), c.end) << name.toStdString();
        // The comparisons above would also pass for a UTC value of the same moment.
        EXPECT_EQ(dateRangeStartDate(c.type, c.now).timeSpec(), Qt::LocalTime);
    }
}

TEST(DateRange, EndOfDayHasNoFractionOfASecond)
{
    const QDateTime end = endOfDay(local(2024, 3, 5, 8, 30));
    EXPECT_EQ(end, local(2024, 3, 5, 23, 59, 59));
    // Half a second later is already past the end, so the end is the whole second 23:59:59 and not
    // 23:59:59.999.
    EXPECT_LT(end, local(2024, 3, 5, 23, 59, 59, 500));
    EXPECT_EQ(startOfDay(local(2024, 3, 5, 8, 30, 10, 250)), local(2024, 3, 5));
}

using DateZones = LocalZone;

TEST_F(DateZones, DayBoundsKeepTheArgumentsOwnDate)
{
    // In POSIX form the sign is turned round: -3 means three hours ahead of UTC.
    useZone("<+03>-3");
    // 22:30Z is already the next day in local time; the UTC date is the one kept.
    const QDateTime lateUtc(QDate(2024, 3, 5), QTime(22, 30), Qt::UTC);
    EXPECT_EQ(startOfDay(lateUtc), local(2024, 3, 5));
    EXPECT_EQ(endOfDay(lateUtc), local(2024, 3, 5, 23, 59, 59));
}

// The digits of the local clock are kept and marked as UTC: 14:30 local becomes 14:30Z. A UTC
// value is turned to local time first, so at +03 22:00Z on the 5th is 01:00 on the 6th and goes
// out as 01:00Z.
TEST_F(DateZones, ApiDatesKeepTheLocalWallClock)
{
    useZone("<+03>-3");
    struct Case
    {
        QDateTime in;
        QDateTime out;
    };
    const auto utc = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
    };
    const Case cases[] = {
        {local(2024, 3, 5, 14, 30), utc(2024, 3, 5, 14, 30)},
        {local(2024, 3, 5), utc(2024, 3, 5, 0, 0)},
        {utc(2024, 3, 5, 22, 0), utc(2024, 3, 6, 1, 0)},
        {local(2024, 3, 5, 23, 59, 59, 123),
         QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 123), Qt::UTC)},
    };
    for (const auto &c : cases) {
        const QDateTime out = toApiUtcDate(c.in);
        EXPECT_EQ(out, c.out) << c.in.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(out.timeSpec(), Qt::UTC);
    }
}

TEST_F(DateZones, ApiDatesDoNotDependOnTheZone)
{
    // One zone ahead of UTC, one behind it and UTC itself; the date is built inside the loop so
    // that it belongs to the zone just set.
    for (const char *zone : {"<+03>-3", "<-05>5", "UTC0"}) {
        useZone(zone);
        EXPECT_EQ(toApiUtcDate(local(2024, 3, 5, 14, 30)).toString(Qt::ISODateWithMs),
                  "2024-03-05T14:30:00.000Z")
            << zone;
    }
}

TEST(DateOnlyText, IgnoresTheTime)
{
    EXPECT_EQ(dateOnlyText(local(2024, 3, 5, 23, 30)), "2024-03-05");
    // A year below 1000 is filled up to four digits.
    EXPECT_EQ(dateOnlyText(local(987, 12, 1)), "0987-12-01");
}

TEST(ShortDates, ShowDayMonthYearAndTheTwentyFourHourClock)
{
    EXPECT_EQ(formatDateTimeShort(local(2026, 12, 1, 14, 5)), "01/12/2026 14:05");
    EXPECT_EQ(formatDateTimeShort(local(2026, 12, 1, 0, 5)), "01/12/2026 00:05");
    EXPECT_EQ(formatDateTimeShort(local(2026, 12, 19, 11, 31)), "19/12/2026 11:31");
    // An invalid date gives an empty text.
    EXPECT_EQ(formatDateTimeShort(QDateTime()), "");
}

using LongDates = test::TurkishKit;

TEST_F(LongDates, UseTheMonthNamesOfTheActiveLanguage)
{
    const QDateTime dateTime = local(2024, 3, 5, 9, 7);
    EXPECT_EQ(formatDateTimeLong(dateTime), "05 Mart 2024 | 09:07");
    // The same value is formatted again after the change, so the month name has to follow the
    // language set at the time of the call.
    KitLocale::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatDateTimeLong(dateTime), "05 March 2024 | 09:07");
}

// Reads the text as a JSON string by its API type name. The text must be a date the serializer
// accepts, as the result is dereferenced at once.
api::DateTime readWire(const QString &text)
{
    return *api::serializers().readValue<api::DateTime>(boost::json::value(text.toStdString()),
                                                        api::FullType("DateTime"));
}

// In the suite's zone, whatever it is: a typed date reads as typed in every answer form, and a
// stamp reads as the same local time whether the backend marks it "Z" or gives its local form.
TEST_F(LongDates, WireDatesReadAsTypedAndStampsAsTheirLocalTime)
{
    // Half an hour before the new year, so a shift forward by a zone's offset would change the
    // day, the month and the year at once.
    const QDateTime typed = local(2026, 12, 31, 23, 30);
    // The same typed time marked "Z", with no mark, and with the suite's own offset.
    for (const QString &answered :
         {QStringLiteral("2026-12-31T23:30:00.000Z"), QStringLiteral("2026-12-31T23:30:00"),
          typed.toOffsetFromUtc(typed.offsetFromUtc()).toString(Qt::ISODate)}) {
        const api::DateTime read = readWire(answered);
        EXPECT_EQ(wallClockShortText(read), "31/12/2026 23:30") << answered.toStdString();
        EXPECT_EQ(wallClockLongText(read), "31 Aralık 2026 | 23:30") << answered.toStdString();
        EXPECT_EQ(wallClockOf(read), typed) << answered.toStdString();
        EXPECT_EQ(wallClockApiDate(read).toIso8601(), "2026-12-31T23:30:00.000Z")
            << answered.toStdString() << ": written back unmoved";
        // The API type counts microseconds and QDateTime milliseconds, hence the factor of 1000.
        EXPECT_EQ(wallClockInstant(read).microsecondsSinceEpoch(), typed.toMSecsSinceEpoch() * 1000)
            << answered.toStdString() << ": the moment the typed time names";
    }
    // QDateTime cannot hold the 7 microseconds, so they are added to the expected number by hand.
    EXPECT_EQ(wallClockInstant(readWire(QStringLiteral("2026-12-31T23:30:00.000007Z")))
                  .microsecondsSinceEpoch(),
              typed.toMSecsSinceEpoch() * 1000 + 7)
        << "to the microsecond";
    EXPECT_EQ(wallClockShortText(std::nullopt), "");

    // A stamp is a moment, unlike a typed date: 20:30Z is to be shown as the local time of that
    // moment.
    const QDateTime stamped = QDateTime(QDate(2026, 12, 31), QTime(20, 30), Qt::UTC);
    const QString asUtc = stamped.toString(Qt::ISODate);
    const QString asLocal = stamped.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_EQ(instantLongText(readWire(asUtc)), instantLongText(readWire(asLocal)));
    // The expected value is already in local time, so the formatter is told not to convert.
    EXPECT_EQ(instantLongText(readWire(asUtc)), formatDateTimeLong(stamped.toLocalTime(), false));
}

using LongDateZones = LocalZone;

// At +03, 22:00Z on the 5th is 01:00 on the 6th; with false the value keeps its own date and
// clock.
TEST_F(LongDateZones, ConvertUtcToLocalUnlessTold)
{
    useZone("<+03>-3");
    const QDateTime utc(QDate(2024, 3, 5), QTime(22, 0), Qt::UTC);
    EXPECT_EQ(formatDateTimeLong(utc), "06 Mart 2024 | 01:00");
    EXPECT_EQ(formatDateTimeLong(utc, false), "05 Mart 2024 | 22:00");
}

} // namespace
} // namespace brantel
