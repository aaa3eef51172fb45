/*
 * Pushes unusual texts, reals and date-times through the JSON text writer and checks that member
 * order does not matter to the reader. Many cases have no expectation of their own, because
 * written() already compares the text form with the value form; the loops only have to supply
 * records.
 */
#include "tests/api/TestJson.h"

#include "api/records/framework/City.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/framework/Geo.h"
#include "api/serialization/ArgumentError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brantel::api;
using namespace brantel::api::test;

// written() compares the text form with the value form on every record it writes; these cases
// reach the corners of the text writers.
TEST(RecordText, EveryByteOfATextIsEscapedAsTheValueFormDoes)
{
    // Covers the control characters, zero included, and the bytes from 128 up, which are not valid
    // UTF-8 between two ASCII letters.
    for (int byte = 0; byte < 256; ++byte) {
        // Built up in place: GCC 12 at -O3 warns of an overlap inside the standard library
        // for the same string made with operator+.
        std::string name = "a";
        name += char(byte);
        name += 'b';
        CityBuilder builder;
        builder.setName(name);
        written(builder.build());
    }
    CityBuilder builder;
    builder.setName("Çağrı \"Şimşek\" \\ / İğneada\t\n");
    // Quotes, backslashes, tabs and line breaks are escaped, while the slash and the Turkish
    // letters go out unchanged.
    EXPECT_EQ(written(builder.build()), R"({"name":"Çağrı \"Şimşek\" \\ / İğneada\t\n"})");
}

TEST(RecordText, RealsAndDateTimesWriteTheValueFormsDigits)
{
    const double reals[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            123456.789,
                            1e300,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::infinity()};
    for (const double real : reals) {
        GeoBuilder builder;
        // Negating the value reaches the other sign too, such as positive infinity from the
        // negative one in the list.
        builder.setLat(real).setLon(-real);
        written(builder.build());
    }

    // Covers microseconds, a moment before 1970, a five-digit year and a negative one.
    const DateTime times[]
        = {DateTime::utc(2024, 3, 1, 7, 0, 0), DateTime::utc(2024, 12, 31, 23, 59, 59, 999999),
           DateTime::utc(1969, 12, 31, 23, 59, 59, 1000), DateTime::utc(12345, 1, 2),
           DateTime::utc(-44, 3, 15, 12)};
    for (const DateTime &time : times) {
        CurrencyRateModelBuilder builder;
        builder.setCreationTime(time);
        EXPECT_EQ(written(builder.build()), R"({"creationTime":")" + time.toIso8601() + R"("})");
    }
}

TEST(RecordText, ALocalDateTimeFailsTheTextFormAsTheValueForm)
{
    CurrencyRateModelBuilder builder;
    // The false marks the time as local, which has no written form.
    builder.setCreationTime(DateTime::fromMicrosecondsSinceEpoch(0, false));
    // Calls the text writer directly, so the error is known to come from it and not from the value
    // form.
    EXPECT_THROW(serializers().writeValueText(builder.build(), CurrencyRateModel::fullType()),
                 ArgumentError);
}

TEST(RecordText, MembersInAnyOrderAmongUnknownOnesReadTheSameRecord)
{
    const City ordered = readRecord<City>(
        R"({"id":1,"name":"Ankara","code":"06","countryId":90,"geo":{"lat":39.9,"lon":32.85}})");
    // The second text puts unknown members at both levels, among them name2, which begins like the
    // known key name and must not be taken for it.
    const char *others[] = {
        R"({"geo":{"lon":32.85,"lat":39.9},"countryId":90,"code":"06","name":"Ankara","id":1})",
        R"({"x":0,"name":"Ankara","y":[1],"id":1,"geo":{"lat":39.9,"z":{},"lon":32.85},)"
        R"("countryId":90,"code":"06","name2":"İzmir"})",
        R"({"countryId":90,"id":1,"code":"06","name":"Ankara","geo":{"lat":39.9,"lon":32.85}})",
    };
    for (const char *text : others)
        EXPECT_EQ(readRecord<City>(text), ordered) << text;
}
