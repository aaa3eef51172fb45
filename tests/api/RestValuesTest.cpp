#include "tests/api/TestJson.h"

#include "api/records/act/ActDto.h"
#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/framework/AppOptionDefinitionDto.h"
#include "api/records/framework/City.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/framework/Method.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultListOfIdNameModel.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/serialization/ArgumentError.h"
#include "api/serialization/CollectionFactories.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/RestValues.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The REST registry with a factory for lists of a wire enum, as a schema factory line adds one.
const Registry &withMethodLists()
{
    static const Registry registry = [] {
        RegistryBuilder builder(standardSerializers());
        builder.addBuilderFactory(FullType::list(FullType("Method")),
                                  std::make_shared<const ListFactory<Method>>());
        return builder.build();
    }();
    return registry;
}

} // namespace

TEST(RestQuery, EncodesEachKindOfValue)
{
    struct Case
    {
        std::any value;
        FullType type;
        const char *expected;
    };
    const Case cases[] = {
        {std::string("a b&c"), FullType("String"), "a b&c"},
        {std::string(), FullType("String"), ""},
        {std::int64_t(-42), FullType("int"), "-42"},
        {2.0, FullType("double"), "2.0"},
        {0.1, FullType("double"), "0.1"},
        {true, FullType("bool"), "true"},
        {Method::Delete, FullType("Method"), "3"},
        {DateTime::utc(2024, 3, 1, 7), FullType("DateTime"), "2024-03-01T07:00:00.000Z"},
        {readRecord<City>(R"({"id":6,"name":"Ankara"})"), City::fullType(),
         R"({"id":6,"name":"Ankara"})"},
        {std::any(), FullType("String"), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rest::encodeQueryParameter(standardSerializers(), c.value, c.type), c.expected)
            << c.type.text();
}

TEST(RestQuery, RefusesALocalDateTime)
{
    try {
        rest::encodeQueryParameter(standardSerializers(), DateTime::local(2024, 3, 1, 10),
                                   FullType("DateTime"));
        ADD_FAILURE() << "a local date-time was encoded";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), "dateTime");
        EXPECT_STREQ(error.what(), "Must be in utc for serialization.");
    }
}

TEST(RestQuery, ListsRepeatTheKeyPerElement)
{
    const FullType type = FullType::list(FullType("Method"));
    const List<Method> methods({Method::POST, Method::Delete});
    EXPECT_EQ(rest::encodeCollectionQueryParameter(withMethodLists(), methods, type),
              (std::vector<std::string> {"1", "3"}));
    EXPECT_TRUE(
        rest::encodeCollectionQueryParameter(withMethodLists(), List<Method>(), type).empty());

    const std::any wrong[] = {std::string("1,3"), List<std::string>({"x"}), std::any()};
    for (const std::any &value : wrong) {
        EXPECT_THROW(rest::encodeCollectionQueryParameter(withMethodLists(), value, type),
                     ArgumentError);
    }
    try {
        rest::encodeCollectionQueryParameter(withMethodLists(), methods, FullType("Method"));
        ADD_FAILURE() << "a list was encoded under a type that is no list";
    } catch (const ArgumentError &error) {
        EXPECT_STREQ(error.what(), "Invalid value passed to encodeCollectionQueryParameter");
    }
}

TEST(RestBody, WritesRecordsAndReadsAnswersByFullType)
{
    const City city = readRecord<City>(R"({"id":6,"districts":[{"id":1}]})");
    EXPECT_EQ(rest::writeBody(standardSerializers(), city), R"({"id":6,"districts":[{"id":1}]})");

    const std::string answer
        = R"({"status":{"success":true,"code":null},"data":[{"id":"7","name":"Merkez"}]})";
    const auto wrapper
        = rest::readAnswerAs<ApiResultListOfIdNameModel>(standardSerializers(), answer);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->data()->at(0).name(), "Merkez");
    EXPECT_FALSE(wrapper->status()->code()) << "a null member reads as absent";

    const auto countries = rest::readAnswerAs<List<CountryModel>>(
        standardSerializers(), R"([{"id":90}])", FullType::list(FullType("CountryModel")));
    ASSERT_TRUE(countries);
    EXPECT_EQ(countries->at(0).id(), 90);

    EXPECT_FALSE(rest::readAnswerAs<City>(standardSerializers(), "null"));
}

TEST(RestBody, RawJsonReadFromAnAnswerOutlivesTheParse)
{
    const auto result = rest::readAnswerAs<ApiResult>(
        standardSerializers(), R"({"data":{"names":["Çınar",null,1.5],"nested":{"a":[{}]}}})");
    ASSERT_TRUE(result && result->data());
    const boost::json::value &data = result->data()->json();
    EXPECT_EQ(data.storage().get(), boost::json::storage_ptr().get())
        << "held in the default storage, not in the parse's arena";
    EXPECT_EQ(data, json(R"({"names":["Çınar",null,1.5],"nested":{"a":[{}]}})"));
}

TEST(RestBody, BadAnswersFailWithoutCrashing)
{
    struct Case
    {
        const char *bytes;
        const char *messageStart;
    };
    const Case cases[] = {
        {"{\"id\":", "The answer is not JSON: "},
        {"", "The answer is not JSON: "},
        {"[1]", "Deserializing to 'City' failed due to: "},
        {R"({"id":"6"})", "Deserializing to 'City' failed due to: "},
    };
    for (const Case &c : cases) {
        try {
            rest::readAnswerAs<City>(standardSerializers(), c.bytes);
            ADD_FAILURE() << c.bytes;
        } catch (const SerializationError &error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.messageStart, 0), 0u)
                << c.bytes << ": " << error.what();
        }
    }
    EXPECT_THROW(rest::readAnswerAs<CountryModel>(standardSerializers(), "{}", City::fullType()),
                 TypeError)
        << "the read value must be of the asked type";
}

namespace {

std::string nestedOptions(int levels)
{
    std::string text;
    for (int level = 0; level < levels; ++level)
        text += R"({"name":"o)" + std::to_string(level) + R"(","subAppOptionDefinitions":[)";
    for (int level = 0; level < levels; ++level)
        text += "]}";
    return text;
}

int optionDepth(const AppOptionDefinitionDto &option)
{
    int depth = 1;
    const AppOptionDefinitionDto *level = &option;
    while (level->subAppOptionDefinitions() && !level->subAppOptionDefinitions()->empty()) {
        level = &level->subAppOptionDefinitions()->at(0);
        ++depth;
    }
    return depth;
}

} // namespace

TEST(RestBody, ReadsDeepAnswersAndRefusesOnesDeeperThanTheBound)
{
    // Far deeper than the JSON reader's own default of 32 levels.
    const auto options
        = rest::readAnswerAs<AppOptionDefinitionDto>(standardSerializers(), nestedOptions(255));
    ASSERT_TRUE(options);
    EXPECT_EQ(optionDepth(*options), 255) << "two levels of JSON each, up to the bound";

    const std::string deepData
        = R"({"data":)" + std::string(300, '[') + "1" + std::string(300, ']') + "}";
    const auto result = rest::readAnswerAs<ApiResult>(standardSerializers(), deepData);
    ASSERT_TRUE(result && result->data());
    EXPECT_TRUE(result->data()->json().is_array());

    // A hostile answer gives a clear error, not a stack overflow.
    const std::string hostile = std::string(1000000, '[') + std::string(1000000, ']');
    try {
        rest::readAnswerAs<ApiResult>(standardSerializers(), hostile);
        ADD_FAILURE() << "a million nested arrays were read";
    } catch (const FormatError &error) {
        EXPECT_STREQ(error.what(), "The answer is nested deeper than 512 levels");
    }
}

TEST(RestBody, RefusesAnAnswerOfMoreObjectsThanTheBound)
{
    const auto page = [](std::size_t rows) {
        std::string text = R"({"items":[)";
        for (std::size_t row = 0; row < rows; ++row)
            text += row ? ",{}" : "{}";
        return text + R"(],"totalCount":1})";
    };
    const auto read = rest::readAnswerAs<ApiResultPagedOfActDto>(standardSerializers(), page(1000));
    ASSERT_TRUE(read && read->items());
    EXPECT_EQ(read->items()->size(), 1000u);

    // Three megabytes of empty records would have taken most of a gigabyte as records.
    try {
        rest::readAnswerAs<ApiResultPagedOfActDto>(standardSerializers(), page(1000000));
        ADD_FAILURE() << "a million records were read";
    } catch (const FormatError &error) {
        EXPECT_STREQ(error.what(), "The answer holds more than 100000 objects");
    }
}

TEST(RestBody, ARawJsonValueThatCannotBeWrittenBackIsRefusedWhereItIsRead)
{
    for (const char *answer : {R"({"data":1e400})", R"({"data":{"tutar":[1,-1e999]}})"}) {
        EXPECT_THROW(rest::readAnswerAs<ApiResult>(standardSerializers(), answer),
                     DeserializationError)
            << answer;
    }
    const auto kept = rest::readAnswerAs<ApiResult>(standardSerializers(), R"({"data":1e300})");
    ASSERT_TRUE(kept && kept->data());
    EXPECT_EQ(rest::writeBody(standardSerializers(), *kept), R"({"data":1E300})");
}

TEST(RestBody, AnArrayWhereARecordIsExpectedReadsAsItsKeysAndValues)
{
    const auto status = rest::readAnswerAs<ApiResultStatus>(
        standardSerializers(), R"(["success",true,"message","first","message","later","x",1])");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->success(), true);
    EXPECT_EQ(status->message(), "later") << "a later value of a key wins";

    const auto kept = rest::readAnswerAs<ApiResultStatus>(standardSerializers(),
                                                          R"(["code","c1","code",null])");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->code(), "c1") << "a null value leaves what the key had";

    for (const char *bad : {R"([1,true])", R"(["success"])", R"(["success",true,"code"])"}) {
        EXPECT_THROW(rest::readAnswerAs<ApiResultStatus>(standardSerializers(), bad),
                     DeserializationError)
            << bad;
    }
}
