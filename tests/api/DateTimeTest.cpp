/*
 * Checks the text forms of DateTime and Date: what is written, what reads back, and which texts
 * are refused. A DateTime text without a zone is read in the machine's local time, so tests with
 * such texts run under a fixture that sets the TZ variable and restores it afterwards. The helpers
 * go through the shared serializers, so the wire behaviour is tested and not the parser alone.
 */
#include "tests/api/TestJson.h"

#include "api/serialization/Date.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/Iso8601.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The machine's zone, fixed at UTC+3 for the test's length.
class IstanbulTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char *zone = std::getenv("TZ"))
            m_saved = zone;
        // POSIX counts offsets west of Greenwich as positive, so -3 means three hours ahead of
        // UTC. The angle brackets allow a zone name with a sign and digits, and without a daylight
        // rule the offset holds all year. tzset then makes the C library take up the change.
        setenv("TZ", "<+03>-3", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_saved.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_saved.c_str(), 1);
        tzset();
    }

private:
    std::string m_saved;
};

DateTime readDateTime(const std::string &text)
{
    // The text is wrapped as a JSON string here, so callers pass it without quotes or escapes.
    return *serializers().readValue<DateTime>(boost::json::value(text), FullType("DateTime"));
}

std::string writtenDateTime(const DateTime &value)
{
    return std::string(serializers().writeValue(value, FullType("DateTime")).as_string());
}

} // namespace

TEST(DateTimeWire, WritesMillisecondsAndMicrosecondsOnlyWhenPresent)
{
    struct Case
    {
        DateTime value;
        const char *text;
    };
    // The last argument is in microseconds: 5000 is 5 whole milliseconds and prints as .005, while
    // 123456 leaves 456 over and needs six digits. The 1969 case lies before the 1970 epoch, where
    // the fraction must still count forward.
    const Case cases[] = {
        {DateTime::utc(2024, 3, 1, 7, 0, 0), "2024-03-01T07:00:00.000Z"},
        {DateTime::utc(2024, 1, 31, 21, 0, 0, 5000), "2024-01-31T21:00:00.005Z"},
        {DateTime::utc(2024, 1, 31, 21, 0, 0, 123456), "2024-01-31T21:00:00.123456Z"},
        {DateTime::utc(999, 12, 31, 23, 59, 59, 999999), "0999-12-31T23:59:59.999999Z"},
        {DateTime::utc(1969, 12, 31, 23, 59, 59, 1), "1969-12-31T23:59:59.000001Z"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(writtenDateTime(c.value), c.text);
}

TEST(DateTimeWire, WritesYearsPastFourDigitsWithSignAndSixDigitsAndReadsThemBack)
{
    struct Case
    {
        DateTime value;
        const char *text;
    };
    // Four digits serve from -9999 to 9999, and one year further on either side takes a sign and
    // six digits. Year 0 is a leap year, so its 29 February exists.
    const Case cases[] = {
        {DateTime::utc(9999, 12, 31, 23, 59, 59), "9999-12-31T23:59:59.000Z"},
        {DateTime::utc(10000, 1, 1), "+010000-01-01T00:00:00.000Z"},
        {DateTime::utc(275760, 9, 13), "+275760-09-13T00:00:00.000Z"},
        {DateTime::utc(0, 2, 29, 12), "0000-02-29T12:00:00.000Z"},
        {DateTime::utc(-1, 3, 1), "-0001-03-01T00:00:00.000Z"},
        {DateTime::utc(-9999, 1, 1), "-9999-01-01T00:00:00.000Z"},
        {DateTime::utc(-10000, 12, 31, 0, 0, 0, 7), "-010000-12-31T00:00:00.000007Z"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(writtenDateTime(c.value), c.text);
        EXPECT_EQ(readDateTime(c.text), c.value) << c.text;
    }
    for (const char *text : {"+275761-01-01T00:00:00Z", "-275761-01-01T00:00:00Z",
                             "+1000000-01-01T00:00:00Z", "+-2024-01-01", "10001-02-29"})
        EXPECT_THROW(readDateTime(text), FormatError) << text << " cannot be held or is no year";
}

TEST_F(IstanbulTime, ReadsZonesOffsetsAndLocalTime)
{
    struct Case
    {
        const char *text;
        DateTime value;
    };
    // At UTC+3 a text without a zone is three hours ahead: the bare day 2024-01-31 is local
    // midnight, which is 21:00 UTC on the 30th. An offset is taken away, so 05:30 at -0130 becomes
    // 07:00. Digits after the sixth are cut and not rounded, or .12345678 would give 123457.
    const Case cases[] = {
        {"2024-03-01T10:00:00+03:00", DateTime::utc(2024, 3, 1, 7)},
        {"2024-03-01T07:00:00Z", DateTime::utc(2024, 3, 1, 7)},
        {"2024-03-01T05:30:00-0130", DateTime::utc(2024, 3, 1, 7)},
        {"2024-01-31T21:00:00", DateTime::utc(2024, 1, 31, 18)},
        {"2024-01-31", DateTime::utc(2024, 1, 30, 21)},
        {"2024-01-31 21:00", DateTime::utc(2024, 1, 31, 18)},
        {"2024-01-31T21:00:00.12345678Z", DateTime::utc(2024, 1, 31, 21, 0, 0, 123456)},
        {"2024-01-31T21:00:00.5Z", DateTime::utc(2024, 1, 31, 21, 0, 0, 500000)},
    };
    for (const Case &c : cases) {
        const DateTime read = readDateTime(c.text);
        EXPECT_EQ(read, c.value) << c.text << " read as " << read.toIso8601();
        EXPECT_TRUE(read.isUtc()) << c.text;
    }
}

TEST(DateTimeWire, RefusesTextsThatAreNoDateTimes)
{
    // 2024-02-30 shows that the day is checked against its month and not carried over into March.
    for (const char *text :
         {"", "2024/03/05", "2024-13-01", "2024-02-30", "987-03-05", "2024-03-05T",
          "2024-03-05T25:00", "2024-03-05T10:00:00.Z", "2024-03-05T10:00:00+3", "2024-03-05x"})
        EXPECT_THROW(readDateTime(text), FormatError) << '"' << text << '"';
    EXPECT_THROW(serializers().read(json("5"), FullType("DateTime")), DeserializationError)
        << "a number is a wrong type, which is wrapped";
}

TEST_F(IstanbulTime, DateReadsTheDayAsWrittenOrTheUtcDay)
{
    struct Case
    {
        const char *text;
        Date date;
    };
    // Without a zone the written day stands. With one, the day is taken in UTC: 01:00 at +03:00 is
    // 22:00 on the 4th, and 23:30 at -02:00 is 01:30 on the 6th. The local zone plays no part:
    // 23:00Z is already the 6th at UTC+3, yet the 5th is expected.
    const Case cases[] = {
        {"2024-03-05", Date(2024, 3, 5)},
        {"2024-03-05T23:59:59", Date(2024, 3, 5)},
        {"2024-03-05 10:00", Date(2024, 3, 5)},
        {"2024-03-05T01:00:00+03:00", Date(2024, 3, 4)},
        {"2024-03-05T23:30:00-02:00", Date(2024, 3, 6)},
        {"2024-03-05T23:00:00Z", Date(2024, 3, 5)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(serializers().readValue<Date>(boost::json::value(c.text), FullType("Date")),
                  c.date)
            << c.text;
}

TEST(DateWire, WritesItsTextFormAndRefusesShortYearsOnReadingBack)
{
    const auto write = [](const Date &date) {
        return std::string(serializers().writeValue(date, FullType("Date")).as_string());
    };
    EXPECT_EQ(write(Date(2024, 1, 9)), "2024-01-09");
    EXPECT_EQ(serializers().readValue<Date>(boost::json::value("2024-01-09"), FullType("Date")),
              Date(2024, 1, 9));
    // Date does not pad its year, unlike DateTime, which writes 999 as 0999. The three-digit form
    // is refused on reading, so such a date does not round trip.
    EXPECT_EQ(write(Date(987, 3, 5)), "987-03-05");
    EXPECT_THROW(serializers().read(boost::json::value("987-03-05"), FullType("Date")),
                 FormatError);
    // Without quotes this is a JSON number, so it fails as a wrong kind and not as a bad text.
    EXPECT_THROW(serializers().read(json("20240109"), FullType("Date")), DeserializationError);
}

TEST_F(IstanbulTime, RemembersWhetherATextReadsInLocalTime)
{
    // "Z" keeps the wall clock the app wrote in its UTC fields; the others read in local time.
    const std::pair<const char *, bool> cases[] = {
        {"2024-03-01T07:00:00Z", false},     {"2024-03-01T07:00:00+00:00", false},
        {"2024-03-01T10:00:00", true},       {"2024-03-01T10:00:00+03:00", true},
        {"2024-03-01T02:00:00-05:00", true},
    };
    // An offset of zero counts as "Z". The other offsets count as local even when, like -05:00,
    // they are not the machine's own.
    for (const auto &[text, local] : cases)
        EXPECT_EQ(readDateTime(text).readAsLocal(), local) << text;
    EXPECT_FALSE(DateTime::utc(2024, 3, 1).readAsLocal()) << "made in code";
}
