/*
 * Fixes the JSON form of records in both directions. Writing puts the set fields in declared order
 * and leaves unset optional ones out; reading takes keys in any order, ignores unknown ones and
 * treats a null member as absent. Wrong JSON types fail the whole read, and each level adds its
 * type name to the message, so the error shows the path to the bad value. Enums, reals, date-times
 * and raw JSON each have rules of their own, and the last test settles which failure is met first
 * when a text has several.
 */
#include "tests/api/TestJson.h"

#include "api/records/auth/AbpLoginResult.h"
#include "api/records/auth/ChangePasswordInput.h"
#include "api/records/company/IdentityUserUpdateRolesDto.h"
#include "api/records/framework/City.h"
#include "api/records/framework/Country.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/framework/District.h"
#include "api/records/framework/Geo.h"
#include "api/records/framework/Method.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/serialization/ArgumentError.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/TypeError.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(RecordWire, WritesSetFieldsInDeclaredOrderAndLeavesUnsetOnesOut)
{
    CityBuilder builder;
    // The setters run in the reverse of the declared order, which the written text must not
    // follow.
    builder.setCountryId(90).setName("Ankara").setId(6);
    EXPECT_EQ(written(builder.build()), R"({"id":6,"name":"Ankara","countryId":90})");
    EXPECT_EQ(written(CityBuilder().build()), "{}");
}

TEST(RecordWire, ReadsTheCityExampleBackToTheSameRecord)
{
    // Mixes in a key that differs only in case, a null, and an unknown key holding an array, which
    // has to be skipped whole for the members after it to be read.
    const City city = readRecord<City>(
        R"({"countryId":90,"Name":"x","code":null,"auditTrail":[1],"name":"Ankara","id":6})");
    EXPECT_EQ(city.id(), 6);
    EXPECT_EQ(city.name(), "Ankara");
    EXPECT_FALSE(city.code()) << "a null member reads as absent";
    EXPECT_EQ(written(city), R"({"id":6,"name":"Ankara","countryId":90})")
        << "unknown keys, and keys differing only in case, are ignored";
}

TEST(RecordWire, EmptyCollectionsAndNestedRecordsStayPresent)
{
    // Empty is not absent: both members must come back and be written again.
    const City city = readRecord<City>(R"({"districts":[],"geo":{}})");
    ASSERT_TRUE(city.districts());
    EXPECT_TRUE(city.districts()->empty());
    ASSERT_TRUE(city.geo());
    EXPECT_EQ(written(city), R"({"districts":[],"geo":{}})");

    CityBuilder builder;
    // Calling the getter is enough to create an empty country, which is then written as {}.
    builder.country();
    EXPECT_EQ(written(builder.build()), R"({"country":{}})");
}

TEST(RecordWire, NestedRecordsAndListsRoundTrip)
{
    const std::string text
        = R"({"id":1,"country":{"id":90,"cities":[{"id":2}]},"districts":[{"id":3,"city":{"id":1}},{"name":"Merkez"}],"geo":{"lat":39.9,"lon":32.85}})";
    const City city = readRecord<City>(text);
    // Compares as JSON values, which ignores the order of an object's keys; the text check on the
    // next line covers the order.
    EXPECT_EQ(serializers().writeValue(city, City::fullType()), json(text));
    // Only the first 40 characters are compared, which ends inside the cities list. The reals at
    // the end are written with an exponent, as 5 is written 5E0, so the whole text would not
    // match.
    EXPECT_EQ(written(city).substr(0, 40), text.substr(0, 40)) << "keys in declared order";
    EXPECT_EQ(city.districts()->at(1).name(), "Merkez");
    EXPECT_EQ(readRecord<City>(text), city);
}

TEST(RecordWire, RequiredFieldsAreAlwaysWritten)
{
    EXPECT_EQ(written(IdentityUserUpdateRolesDtoBuilder().build()), R"({"roleNames":[]})");
    ChangePasswordInputBuilder builder;
    // Leaves currentPassword unset: unlike newPassword it may be absent, and it is then not
    // written.
    builder.setNewPassword("s3cret");
    EXPECT_EQ(written(builder.build()), R"({"newPassword":"s3cret"})");
}

TEST(RecordWire, NumbersKeepTheirKind)
{
    struct Case
    {
        const char *text;
        bool reads;
    };
    // The kind of a number counts, not just its value: 5.0 and 5e0 are reals and are refused.
    // -9007199254740993 is one past what a double holds exactly, so integers must not pass through
    // one, and 18446744073709551615 (2^64 - 1) does not fit a signed 64-bit integer.
    const Case integers[] = {{R"({"id":5})", true},
                             {R"({"id":-9007199254740993})", true},
                             {R"({"id":5.0})", false},
                             {R"({"id":5e0})", false},
                             {R"({"id":"5"})", false},
                             {R"({"id":true})", false},
                             {R"({"id":18446744073709551615})", false}};
    for (const Case &c : integers) {
        if (c.reads)
            EXPECT_NO_THROW(readRecord<City>(c.text)) << c.text;
        else
            EXPECT_THROW(readRecord<City>(c.text), DeserializationError) << c.text;
    }

    // The other direction is allowed: an integer is accepted where a real is wanted, and it is
    // written back as a real.
    const Geo geo = readRecord<Geo>(R"({"lat":5,"lon":2.5})");
    EXPECT_EQ(geo.lat(), 5.0) << "an integer reads as the same real";
    EXPECT_EQ(written(geo), R"({"lat":5E0,"lon":2.5E0})");
}

TEST(RecordWire, NonFiniteRealsTravelAsTexts)
{
    const Geo geo = readRecord<Geo>(R"({"lat":"NaN","lon":"-INF"})");
    // NaN is unequal even to itself, so it cannot be checked with EXPECT_EQ as the infinity below
    // is.
    EXPECT_TRUE(std::isnan(*geo.lat()));
    EXPECT_EQ(geo.lon(), -INFINITY);
    EXPECT_EQ(written(geo), R"({"lat":"NaN","lon":"-INF"})");
    EXPECT_EQ(written(readRecord<Geo>(R"({"lat":"INF"})")), R"({"lat":"INF"})");
    // The spelling is exact; any other text in a real field is an error, not a NaN.
    EXPECT_THROW(readRecord<Geo>(R"({"lat":"nan"})"), DeserializationError);
}

TEST(RecordWire, WrongJsonTypesFailTheWholeReadWithTheTypePath)
{
    struct Case
    {
        const char *text;
        const char *message;
    };
    // Whole messages are compared, so each type on the path must appear once, outermost first. The
    // third text goes through City, List<District>, District and Geo before it reaches the double
    // that found a boolean.
    const Case cases[] = {
        {R"({"name":5})",
         "Deserializing to 'City' failed due to: Deserializing to 'String' failed due to: "
         "Expected a string but found an integer"},
        {R"({"country":"Turkey"})",
         "Deserializing to 'City' failed due to: Deserializing to 'Country' failed due to: "
         "Expected a JSON object for Country"},
        {R"({"districts":[{"geo":{"lat":true}}]})",
         "Deserializing to 'City' failed due to: Deserializing to 'List<District>' failed due "
         "to: Deserializing to 'District' failed due to: Deserializing to 'Geo' failed due to: "
         "Deserializing to 'double' failed due to: Expected a number but found a boolean"},
        {R"({"districts":[null]})",
         "Deserializing to 'City' failed due to: Deserializing to 'List<District>' failed due "
         "to: A null element where a value is required"},
        {R"({"districts":{}})",
         "Deserializing to 'City' failed due to: Deserializing to 'List<District>' failed due "
         "to: Expected an array but found an object"},
    };
    for (const Case &c : cases) {
        try {
            readRecord<City>(c.text);
            // Reached only when the read succeeds, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "read " << c.text;
        } catch (const DeserializationError &error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
    // An array is a record's keys and values one after the other: empty, it is an empty record.
    EXPECT_EQ(std::any_cast<City>(serializers().read(json("[]"), City::fullType())),
              readRecord<City>("{}"));
    // A lone 5 is neither a text key nor followed by a value, so it does not make a record.
    EXPECT_THROW(serializers().read(json("[5]"), City::fullType()), DeserializationError);
    // A null at the top is not a failure: the read returns an empty std::any, so callers have to
    // check has_value() before casting.
    EXPECT_FALSE(serializers().read(json("null"), City::fullType()).has_value());
}

TEST(RecordWire, MissingRequiredFieldFailsTheRead)
{
    try {
        // A null counts as no value, so the required field is still missing. The builder's own
        // message appears whole behind the prefix the read adds.
        readRecord<ChangePasswordInput>(R"({"currentPassword":"a","newPassword":null})");
        ADD_FAILURE() << "read without newPassword";
    } catch (const DeserializationError &error) {
        EXPECT_STREQ(error.what(),
                     "Deserializing to 'ChangePasswordInput' failed due to: Tried to construct "
                     "class \"ChangePasswordInput\" with null for non-nullable field "
                     "\"newPassword\".");
    }
}

TEST(RecordWire, EnumsTravelAsIntegersAndFallBackToTheLastMember)
{
    struct Case
    {
        const char *json;
        Method member;
    };
    // Integers pick a member by position, and texts by exact name. Whatever matches nothing
    // becomes the last member instead of an error: 4 and -1 are out of range, "put" has the wrong
    // case, and true and 2.0 are not integers.
    const Case cases[]
        = {{"0", Method::GET},          {"1", Method::POST},      {"3", Method::Delete},
           {"4", Method::Delete},       {"-1", Method::Delete},   {"\"PUT\"", Method::PUT},
           {"\"put\"", Method::Delete}, {"true", Method::Delete}, {"2.0", Method::Delete}};
    for (const Case &c : cases)
        EXPECT_EQ(serializers().readValue<Method>(json(c.json), FullType("Method")), c.member)
            << c.json;
    EXPECT_EQ(serializers().writeValue(Method::GET, FullType("Method")), 0)
        << "a member whose integer is 0 is written, not left out";
    EXPECT_EQ(enumMemberName(Method::Delete), "DELETE");

    AbpLoginResultBuilder builder;
    // Written as the integer 4, not as a name.
    builder.setResult(LoginResultType::LockedOut);
    EXPECT_EQ(written(builder.build()), R"({"result":4})");
    // 99 is beyond the last member, so the fallback applies to a field of a record as well.
    EXPECT_EQ(readRecord<AbpLoginResult>(R"({"result":99})").result(),
              LoginResultType::RequiresTwoFactor);
}

TEST(RecordWire, DateTimesAreWrittenAsUtcIsoTextOnly)
{
    CurrencyRateModelBuilder builder;
    builder.setCreationTime(DateTime::utc(2024, 3, 1, 7, 0, 0));
    EXPECT_EQ(written(builder.build()), R"({"creationTime":"2024-03-01T07:00:00.000Z"})");

    // The false makes the time local. Writing refuses it instead of converting it to UTC, and the
    // error names the argument at fault.
    builder.setCreationTime(DateTime::fromMicrosecondsSinceEpoch(0, false));
    try {
        written(builder.build());
        ADD_FAILURE() << "wrote a local date-time";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), "dateTime");
        EXPECT_STREQ(error.what(), "Must be in utc for serialization.");
    }
}

TEST(RecordWire, UnreadableDateTimeFailsUnwrapped)
{
    // A text that is no date-time surfaces as FormatError without the type path, unlike a value of
    // the wrong JSON type, so code that handles failed reads has to expect both.
    EXPECT_THROW(readRecord<CurrencyRateModel>(R"({"creationTime":"yesterday"})"), FormatError);
}

TEST(RecordWire, RawJsonValuesAreKeptAsTheyAre)
{
    // The null inside the array is part of the raw data and must be kept, whereas a null given for
    // a record's own field is dropped.
    const std::string text
        = R"({"status":{"success":false},"data":{"count":3,"names":["a",null,1.5]}})";
    const ApiResult result = readRecord<ApiResult>(text);
    EXPECT_EQ(serializers().writeValue(result, ApiResult::fullType()), json(text));
    // Raw data need not be an object; a plain text is kept just as well.
    EXPECT_EQ(written(readRecord<ApiResult>(R"({"data":"text"})")), R"({"data":"text"})");
}

// A read meets the failures of its entries in their order, as reading one entry after the other
// does: a value that does not read comes before a later key that is no text, a key without a
// value or a null where a value must be, and before a required field left out; a null that
// ends the read comes before whatever follows it. Each value given for a key is read, the last
// one kept.
TEST(RecordWire, FailuresComeInTheOrderOfTheEntries)
{
    struct Case
    {
        const char *text;
        const char *failure;
    };
    // Most texts hold two faults or a repeated key. In the first, the 5 at position 1 is met
    // before the key 7 at position 2; in the second the value is good, so the key at 2 is
    // reported. A repeated key does not excuse a bad value, whichever of the two comes first.
    const Case cases[] = {
        {R"(["currentPassword",5,7,"x"])", "Expected a string but found an integer"},
        {R"(["currentPassword","a",7,"x"])", "Expected a text key at 2"},
        {R"(["currentPassword",5,"newPassword"])", "Expected a string but found an integer"},
        {R"(["currentPassword","a","newPassword"])", "at 2 of a record's array has no value"},
        {R"(["newPassword",null,7,"x"])", "for newPassword of ChangePasswordInput, not null"},
        {R"(["currentPassword",5,"newPassword",null])", "Expected a string but found an integer"},
        {R"(["newPassword","b","newPassword",5])", "Expected a string but found an integer"},
        {R"(["newPassword",5,"newPassword","b"])", "Expected a string but found an integer"},
        {R"({"currentPassword":5})", "Expected a string but found an integer"},
        {R"(["currentPassword","a"])", "with null for non-nullable field \"newPassword\""},
    };
    for (const Case &c : cases) {
        try {
            serializers().read(json(c.text), ChangePasswordInput::fullType());
            ADD_FAILURE() << "read " << c.text;
        } catch (const std::exception &error) {
            // The failures are of different types, so any exception is caught and only the telling
            // part of its message is looked for.
            EXPECT_NE(std::string(error.what()).find(c.failure), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
    // newPassword comes twice with another key between: "b" is read first, and the later "c"
    // replaces it.
    const auto last = std::any_cast<ChangePasswordInput>(
        serializers().read(json(R"(["newPassword","b","currentPassword","a","newPassword","c"])"),
                           ChangePasswordInput::fullType()));
    EXPECT_EQ(last.newPassword(), "c");
    EXPECT_EQ(last.currentPassword(), "a");
}
