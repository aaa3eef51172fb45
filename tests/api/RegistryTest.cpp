/*
 * Checks how a registry finds serializers and builder factories, and how type names are written
 * and parsed. Most tests ask the two shared registries, the generated one and the one that adds to
 * it, while tests that need isolation fill a RegistryBuilder and build a registry of their own.
 * Lookups are mostly compared by address, so a match means that two routes lead to the same
 * object, not merely to an equal one. The ask counters near the end are shared state, so the test
 * that reads them sets them to zero first.
 */
#include "tests/api/TestJson.h"

#include "api/records/framework/City.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/District.h"
#include "api/records/framework/Method.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/serialization/ArgumentError.h"
#include "api/serialization/BaseSet.h"
#include "api/serialization/CollectionFactories.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/List.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/StateError.h"
#include "api/serialization/StructuredSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(Registry, AddsRecordAndEnumSerializersInByteOrderOfWireName)
{
    const std::vector<std::string> &order = generatedSerializers().additionOrder();
    // Entries added ahead of this name need not be sorted, so the check covers the range from here
    // to the end of the order.
    const auto first = std::find(order.begin(), order.end(), "AbpLoginResult");
    ASSERT_NE(first, order.end());
    const std::vector<std::string> generated(first, order.end());
    EXPECT_TRUE(std::is_sorted(generated.begin(), generated.end()));
    // A name that is missing yields the length of the range, which is greater than any real
    // position.
    const auto position = [&](const char *name) {
        return std::find(generated.begin(), generated.end(), name) - generated.begin();
    };
    EXPECT_LT(position("LoginResultType"), position("LookupItemModel"))
        << "records and enums form one order";
    // The names first differ at their third character, where N (0x4E) comes before e (0x65) in
    // byte order. An order that ignores case would put them the other way round.
    EXPECT_LT(position("IdNameModelOfInt32"), position("IdentityUserUpdateRolesDto"))
        << "capitals sort before small letters";
}

TEST(Registry, FindsEachSerializerByWireNameAndByType)
{
    const Serializer *byName = serializers().serializerForWireName("City");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->kind(), Serializer::Kind::Structured);
    // The same pointer must come back for the name and for the C++ type, since both are routes to
    // one entry.
    EXPECT_EQ(serializers().serializerForType(typeid(City)), byName);
    EXPECT_EQ(serializers().serializerForType(typeid(Method)),
              serializers().serializerForWireName("Method"));
    // Wire names are matched with their case, so a different first letter finds nothing and gives
    // null instead of an error.
    EXPECT_EQ(serializers().serializerForWireName("city"), nullptr);
}

TEST(Registry, ServesTheDateTimeSerializerOfItsLayer)
{
    // One second after the epoch is 1000000 microseconds for the generated registry, while the
    // other registry writes the same moment as ISO text with milliseconds. The pair shows that a
    // later DateTime entry replaces the one beneath it.
    const DateTime moment = DateTime::utc(1970, 1, 1, 0, 0, 1);
    EXPECT_EQ(generatedSerializers().writeValue(moment, FullType("DateTime")), 1000000);
    EXPECT_EQ(serializers().writeValue(moment, FullType("DateTime")), "1970-01-01T00:00:01.000Z");
    EXPECT_EQ(serializers().serializerForType(typeid(DateTime)),
              serializers().serializerForWireName("DateTime"));
    EXPECT_EQ(generatedSerializers().serializerForWireName("Date"), nullptr);
}

TEST(Registry, UnknownTypesFailWithTheirNames)
{
    // The base set alone, so that no record schema can make these types known.
    RegistryBuilder builder;
    addBaseSet(builder);
    const Registry bare = builder.build();
    struct Case
    {
        FullType type;
        const char *json;
        const char *message;
    };
    // In the second case the JSON is an array whose first element is a name, and the message
    // reports that name, Nope, instead of the requested ActDto. The collection cases use empty
    // JSON, so it is the missing factory that fails and not an element.
    const Case cases[] = {
        {FullType("ActDto"), "{}", "No serializer for 'ActDto'."},
        {FullType("ActDto"), R"(["Nope",{}])", "No serializer for 'Nope'."},
        {FullType::list(FullType("Geo")), "[]", "No builder factory for List<Geo>."},
        {FullType::map(FullType("bool")), "{}", "No builder factory for Map<String, bool>."},
    };
    for (const Case &c : cases) {
        try {
            bare.read(json(c.json), c.type);
            ADD_FAILURE() << c.type.text();
        } catch (const StateError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The list is empty, so no element can be the cause of the error.
    EXPECT_THROW(bare.write(std::any(List<std::int64_t>()), FullType::list(FullType("int"))),
                 StateError)
        << "a write checks for the factory first";
}

TEST(Registry, FindsFactoriesWithEitherOuterNullableMarkOnly)
{
    const Registry &registry = serializers();
    const FullType districts = FullType::list(FullType("District"));
    EXPECT_NE(registry.builderFactory(districts), nullptr);
    // A nullable mark on the list itself does not matter to the lookup, but one on its element
    // makes a different type, which has no factory here.
    EXPECT_EQ(registry.builderFactory(districts.nullable()), registry.builderFactory(districts));
    EXPECT_EQ(registry.builderFactory(FullType::list(FullType("District").nullable())), nullptr);

    const FullType nullableValues = FullType::map(FullType("String").nullable());
    const FullType plainValues = FullType::map(FullType("String"));
    ASSERT_NE(registry.builderFactory(nullableValues), nullptr);
    ASSERT_NE(registry.builderFactory(plainValues), nullptr) << "added by serializers";
    // The mark on the map's values is an inner one, so these are two entries with a factory each.
    EXPECT_NE(registry.builderFactory(nullableValues), registry.builderFactory(plainValues));
}

TEST(Registry, ReadsBareListsOfTheRestCalls)
{
    const auto countries = serializers().readValue<List<CountryModel>>(
        json(R"([{"id":1,"name":"Turkey"},{"id":2}])"), FullType::list(FullType("CountryModel")));
    ASSERT_TRUE(countries);
    ASSERT_EQ(countries->size(), 2u);
    EXPECT_EQ(countries->at(0).name(), "Turkey");
    // The element type alone is not enough: the generated registry has no factory for this list,
    // so the read above depends on the entry added on top of it.
    EXPECT_EQ(generatedSerializers().builderFactory(FullType::list(FullType("CountryModel"))),
              nullptr);
}

TEST(Registry, FactoriesMakeFreshBuilders)
{
    const FullType type = FullType::list(FullType("String"));
    auto one = serializers().newBuilder(type);
    auto two = serializers().newBuilder(type);
    // Adding to the first builder must leave the second empty, which would fail if the factory
    // handed out one shared builder.
    one->add(std::string("a"));
    EXPECT_TRUE(std::any_cast<List<std::string>>(two->build()).empty());
    EXPECT_EQ(std::any_cast<List<std::string>>(one->build()).size(), 1u);
}

namespace {

// Makers that count how often the registry asks them.
int serializerAsks = 0;
int factoryAsks = 0;

const Serializer &askedCity()
{
    ++serializerAsks;
    return City::layout().serializer();
}

// Registered under City's name further down, so that the address a lookup returns tells which
// maker was asked.
const Serializer &askedDistrict()
{
    ++serializerAsks;
    return District::layout().serializer();
}

const CollectionBuilderFactory &askedCities()
{
    ++factoryAsks;
    // Static, so that repeated calls return the same address and the reference stays valid after
    // the call.
    static const ListFactory<City> factory;
    return factory;
}

} // namespace

TEST(Registry, MakesAnEntryGivenByItsMakerOnItsFirstLookupOnly)
{
    serializerAsks = factoryAsks = 0;
    RegistryBuilder builder;
    builder.add("City", typeid(City), &askedCity);
    builder.addBuilderFactory(FullType::list(FullType("City")), &askedCities);
    const Registry registry = builder.build();
    // Building a registry from another one must carry the makers over without asking them, which
    // the zero counts below confirm.
    const Registry copy = RegistryBuilder(registry).build();
    EXPECT_EQ(serializerAsks, 0);
    EXPECT_EQ(factoryAsks, 0);
    EXPECT_EQ(registry.additionOrder(), std::vector<std::string> {"City"});
    EXPECT_EQ(registry.builderFactoryCount(), 2u) << "under both outer nullable marks";

    EXPECT_EQ(registry.serializerForWireName("City"), &City::layout().serializer());
    EXPECT_EQ(copy.serializerForType(typeid(City)), &City::layout().serializer());
    // The expected side calls askedCities itself and so raises factoryAsks, which is why that
    // counter is not checked after this line.
    EXPECT_EQ(registry.builderFactory(FullType::list(FullType("City")).nullable()), &askedCities());
    EXPECT_GT(serializerAsks, 0);

    // A later entry under the same name and type wins, as an added serializer does.
    RegistryBuilder later(registry);
    later.add("City", typeid(City), &askedDistrict);
    const Registry replaced = later.build();
    EXPECT_EQ(replaced.serializerForWireName("City"), &District::layout().serializer());
    EXPECT_EQ(replaced.serializerForType(typeid(City)), &District::layout().serializer());
    EXPECT_EQ(registry.serializerForType(typeid(City)), &City::layout().serializer())
        << "the first registry keeps its entry";
}

TEST(Registry, WritingARecordThroughAnotherRecordsEntryIsATypeError)
{
    // The cast relies on City's serializer being a structured one; serialize is then called
    // directly, without the registry choosing a serializer for the value.
    const auto *city
        = static_cast<const StructuredSerializer *>(serializers().serializerForWireName("City"));
    boost::json::object out;
    EXPECT_THROW(city->serialize(serializers(), std::any(ApiResultStatusBuilder().build()),
                                 City::fullType(), out),
                 TypeError);
}

TEST(FullTypeText, ReadsWhatItWrites)
{
    // A nullable map whose values are nullable lists, so marks at both depths have to survive the
    // round trip.
    const FullType nested
        = FullType::map(FullType::list(FullType("NameValue")).nullable()).nullable();
    for (const FullType &type : {FullType("int"), FullType("City").nullable(), nested,
                                 FullType::set(FullType("String", {}, true))}) {
        EXPECT_EQ(FullType::parse(type.text()), type) << type.text();
    }
    EXPECT_EQ(FullType::parse("Map<String,List<NameValue>?>?"), nested) << "blanks are optional";
    // In order: no name, a list cut off before and after its argument, one closing bracket too
    // many, a missing map value, a blank within a name, and a mark with no name before it.
    for (const char *bad : {"", "List<", "List<int", "List<int>>", "Map<String,>", "a b", "?"})
        EXPECT_THROW(FullType::parse(bad), ArgumentError) << bad;
}
