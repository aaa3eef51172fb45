/*
 * Checks the collections at two levels. The builder tests look at identity, order, equality and
 * hashes of what build() returns. The wire tests read whole records from JSON and write them back,
 * to see that repeats, nulls and nested collections follow the types the record declares.
 */
#include "tests/api/TestJson.h"

#include "api/records/framework/ApplicationGlobalFeatureConfigurationDto.h"
#include "api/records/framework/ApplicationLocalizationConfigurationDto.h"
#include "api/records/framework/ApplicationSettingConfigurationDto.h"
#include "api/records/framework/DataSourceLoadOptions.h"
#include "api/records/framework/NameValue.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/ListBuilder.h"
#include "api/serialization/MapBuilder.h"
#include "api/serialization/SetBuilder.h"
#include "api/value/ValueHash.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(CollectionBuilders, UnchangedBuilderGivesBackItsCollection)
{
    const List<std::int64_t> list({1, 2});
    ListBuilder<std::int64_t> builder(list);
    // isSameAs asks for more than equal contents: without a change, build() gives back the source
    // itself, and later its own last result.
    EXPECT_TRUE(builder.build().isSameAs(list));
    builder.add(3);
    const List<std::int64_t> grown = builder.build();
    EXPECT_FALSE(grown.isSameAs(list));
    EXPECT_EQ(list.size(), 2u) << "the source is never changed";
    EXPECT_TRUE(builder.build().isSameAs(grown));
}

TEST(CollectionBuilders, MapKeepsFirstInsertionOrderAndComparesWithoutIt)
{
    MapBuilder<std::int64_t> builder;
    // The second put of "b" replaces 1 with 3 but keeps the first place, so "b" still comes before
    // "a".
    builder.put("b", 1).put("a", 2).put("b", 3);
    const Map<std::int64_t> map = builder.build();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "b");
    EXPECT_EQ(*map.find("b"), 3);

    MapBuilder<std::int64_t> other;
    other.put("a", 2).put("b", 3);
    EXPECT_EQ(other.build(), map);
    // Maps that compare equal must hash equal, so the hash may not depend on insertion order
    // either.
    EXPECT_EQ(valueHash(other.build()), valueHash(map));
    other.remove("a");
    EXPECT_NE(other.build(), map);
}

TEST(CollectionBuilders, SetDropsRepeatsAndComparesWithoutOrder)
{
    SetBuilder<std::string> builder;
    builder.add("x").add("y").add("x");
    SetBuilder<std::string> other;
    other.add("y").add("x");
    EXPECT_EQ(builder.build().size(), 2u);
    EXPECT_EQ(builder.build(), other.build());
    EXPECT_EQ(valueHash(builder.build()), valueHash(other.build()));
}

TEST(CollectionWire, SetOfTextCollapsesRepeats)
{
    const auto config = readRecord<ApplicationGlobalFeatureConfigurationDto>(
        R"({"enabledFeatures":["a","b","a"]})");
    EXPECT_EQ(config.enabledFeatures()->size(), 2u);
    EXPECT_EQ(written(config), R"({"enabledFeatures":["a","b"]})");
}

TEST(CollectionWire, NullsStayInMapsAndListsOfNullableValues)
{
    const std::string settings = R"({"values":{"a":null,"b":"x"}})";
    const auto read = readRecord<ApplicationSettingConfigurationDto>(settings);
    // The star reaches the entry that was found, and that entry is an empty optional. A null value
    // is thus a key that is present, not a missing one.
    EXPECT_EQ(*read.values()->find("a"), std::nullopt);
    EXPECT_EQ(written(read), settings);

    const std::string options = R"({"take":20,"filter":["name","=",null]})";
    EXPECT_EQ(written(readRecord<DataSourceLoadOptions>(options)), options);
}

TEST(CollectionWire, NestedCollectionsUseTheirOwnFactories)
{
    const std::string text
        = R"({"values":{"tr":{"hello":"merhaba"}},"languagesMap":{"tr":[{"name":"a","value":"b"}]}})";
    const auto config = readRecord<ApplicationLocalizationConfigurationDto>(text);
    EXPECT_EQ(*config.values()->find("tr")->find("hello"), "merhaba");
    EXPECT_EQ(config.languagesMap()->find("tr")->at(0).value(), "b");
    EXPECT_EQ(written(config), text);
    // The settings map above takes the same null, because its value type is nullable. Whether null
    // passes is decided by each map's own value type, also one level down.
    EXPECT_THROW(
        readRecord<ApplicationLocalizationConfigurationDto>(R"({"values":{"tr":{"a":null}}})"),
        DeserializationError)
        << "a map of text to text refuses null";
}
