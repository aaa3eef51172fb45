#include "tests/api/TestJson.h"

#include "api/records/framework/City.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/District.h"
#include "api/records/framework/ExtensionPropertyUiFormDto.h"
#include "api/records/framework/ExtensionPropertyUiTableDto.h"
#include "api/records/framework/Geo.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/framework/Method.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultListOfIdNameModel.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/serialization/Date.h"
#include "api/value/RecordTextForm.h"
#include "api/value/ValueHash.h"

#include <gtest/gtest.h>

#include <thread>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(RecordHash, FollowsTheOneAtATimeSteps)
{
    const auto hashOf = [](std::initializer_list<std::int64_t> contributions) {
        std::uint32_t h = 0;
        for (std::int64_t v : contributions)
            h = hashCombine(h, v);
        return hashFinish(h);
    };
    EXPECT_EQ(hashCombine(0, 1), 1041u);
    EXPECT_EQ(hashCombine(1041, 2), 1053011u);
    struct Case
    {
        std::initializer_list<std::int64_t> contributions;
        std::uint32_t hash;
    };
    const Case cases[] = {{{1}, 307143837u},
                          {{1, 2}, 93096440u},
                          {{2, 1}, 405401106u},
                          {{(std::int64_t(1) << 29) + 1}, 307143837u},
                          {{-1}, 97342612u},
                          {{536870911}, 97342612u},
                          {{0, 0, std::int64_t(1) << 29}, 0u}};
    for (const Case &c : cases)
        EXPECT_EQ(hashOf(c.contributions), c.hash) << *c.contributions.begin();
}

TEST(RecordHash, RecordsCombineTheirFieldsInDeclaredOrder)
{
    GeoBuilder builder;
    builder.setLat(1.5);
    const Geo geo = builder.build();
    EXPECT_EQ(geo.hashCode(), hashFinish(hashCombine(hashCombine(0, valueHash(1.5)), kAbsentHash)));

    const City city = readRecord<City>(R"({"id":1,"districts":[{"id":2,"geo":{}}],"name":"A"})");
    const City same = readRecord<City>(R"({"name":"A","districts":[{"geo":{},"id":2}],"id":1})");
    EXPECT_EQ(city, same);
    EXPECT_EQ(city.hashCode(), same.hashCode());
    EXPECT_LE(city.hashCode(), 0x1fffffff);
    EXPECT_NE(city.hashCode(),
              readRecord<City>(R"({"id":1,"districts":[{"id":3}],"name":"A"})").hashCode());
}

TEST(RecordHash, KindTakesNoPart)
{
    ExtensionPropertyUiFormDtoBuilder form;
    ExtensionPropertyUiTableDtoBuilder table;
    form.setIsVisible(true);
    table.setIsVisible(true);
    EXPECT_EQ(form.build().hashCode(), table.build().hashCode());
    static_assert(
        !std::equality_comparable_with<ExtensionPropertyUiFormDto, ExtensionPropertyUiTableDto>,
        "records of one layout stay distinct kinds");
}

TEST(RecordEquality, AbsentDiffersFromEveryPresentValue)
{
    const CountryModel empty = CountryModelBuilder().build();
    EXPECT_EQ(empty, CountryModelBuilder().build());
    CountryModelBuilder builder;
    EXPECT_NE(builder.setName("").build(), empty);
    EXPECT_NE(builder.setName(std::nullopt).setId(0).build(), empty);
    EXPECT_NE(builder.setId(std::nullopt).setGeoLat(0.0).build(), empty);

    CityBuilder city;
    EXPECT_NE(city.setDistricts(ListBuilder<District>()).build(), CityBuilder().build());
}

TEST(RecordEquality, ComparesEveryFieldExactly)
{
    struct Case
    {
        const char *left;
        const char *right;
        bool equal;
    };
    const Case cases[] = {
        {R"({"name":"Ankara"})", R"({"name":"ankara"})", false},
        {R"({"name":"Ankara"})", R"({"name":"Ankara "})", false},
        {R"({"districts":[{"id":1},{"id":2}]})", R"({"districts":[{"id":2},{"id":1}]})", false},
        {R"({"id":1,"geo":{"lon":2}})", R"({"id":1,"geo":{"lon":2.0}})", true},
        {R"({"id":1,"geo":{"lon":2}})", R"({"id":1,"geo":{"lon":3}})", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readRecord<City>(c.left) == readRecord<City>(c.right), c.equal)
            << c.left << " vs " << c.right;

    const ApiResult a = readRecord<ApiResult>(R"({"data":{"x":1,"y":[true,null]}})");
    const ApiResult b = readRecord<ApiResult>(R"({"data":{"y":[true,null],"x":1.0}})");
    EXPECT_EQ(a, b) << "raw JSON compares by content";
    EXPECT_EQ(a.hashCode(), b.hashCode());
}

TEST(RecordTextForm, MatchesTheListExample)
{
    const auto wrapper = readRecord<ApiResultListOfIdNameModel>(
        R"({"status":{"success":true,"message":""},"data":[{"id":"7","name":"Merkez"},{"id":"9"}]})");
    EXPECT_EQ(wrapper.toString(),
              "ApiResultListOfIdNameModel {\n"
              "  status=ApiResultStatus {\n"
              "    success=true,\n"
              "    message=,\n"
              "  },\n"
              "  data=[IdNameModel {\n"
              "    id=7,\n"
              "    name=Merkez,\n"
              "  }, IdNameModel {\n"
              "    id=9,\n"
              "  }],\n"
              "}");
    EXPECT_EQ(RecordTextForm::indent(), 0);
}

TEST(RecordTextForm, PrintsNestingRawJsonAndEnums)
{
    EXPECT_EQ(readRecord<ApiResult>(
                  R"({"status":{"success":false},"data":{"count":3,"names":["a","b"]}})")
                  .toString(),
              "ApiResult {\n  status=ApiResultStatus {\n    success=false,\n  },\n"
              "  data={count: 3, names: [a, b]},\n}");
    EXPECT_EQ(readRecord<City>(R"({"country":{"geo":{}}})").toString(),
              "City {\n  country=Country {\n    geo=Geo {\n    },\n  },\n}");
    EXPECT_EQ(CityBuilder().build().toString(), "City {\n}");

    std::string text;
    appendValueText(text, Method::Delete);
    EXPECT_EQ(text, "DELETE");
}

TEST(RecordTextForm, IndentBelongsToEachThread)
{
    const City city = readRecord<City>(R"({"country":{"id":1}})");
    RecordTextForm outer("Outer");
    std::string onWorker;
    std::thread worker([&] { onWorker = city.toString(); });
    worker.join();
    EXPECT_EQ(onWorker, "City {\n  country=Country {\n    id=1,\n  },\n}")
        << "another thread starts at indent 0";
    EXPECT_EQ(RecordTextForm::indent(), 2);
    outer.finish();
}

TEST(DateValue, ComparesHashesAndPrints)
{
    EXPECT_EQ(Date(2024, 3, 5).toString(), "2024-03-05");
    EXPECT_EQ(Date(987, 12, 31).toString(), "987-12-31");
    EXPECT_EQ(Date(2024, 1, 31).compareTo(Date(2024, 2, 1)), -1);
    EXPECT_EQ(Date(2024, 2, 1).compareTo(Date(2024, 1, 31)), 1);
    EXPECT_EQ(Date(2024, 2, 1).compareTo(Date(2024, 2, 1)), 0);
    EXPECT_NE(Date(2024, 3, 5), Date(2024, 5, 3));
    EXPECT_EQ(Date(2024, 3, 5).hashCode(), Date(2024, 5, 3).hashCode());
}
