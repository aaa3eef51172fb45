/*
 * Pins down how records behave as values: their hashes, equality, printed form and storage of
 * optional fields. Hashes fold the fields in declared order, with absent fields taking their turn,
 * and equality tells an absent field from every present one. The printed form relies on an indent
 * kept per thread, which nested records raise and must bring back to 0. The last test walks a
 * record of more than 64 fields to check that any choice of present fields survives reading,
 * writing and rebuilding.
 */
#include "tests/api/TestJson.h"

#include "api/records/framework/City.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/District.h"
#include "api/records/framework/ExtensionPropertyUiFormDto.h"
#include "api/records/framework/ExtensionPropertyUiTableDto.h"
#include "api/records/framework/Geo.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/framework/Method.h"
#include "api/records/invoice/Invoice.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultListOfIdNameModel.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/serialization/Date.h"
#include "api/serialization/RecordLayout.h"
#include "api/value/RecordTextForm.h"
#include "api/value/ValueHash.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(RecordHash, FollowsTheOneAtATimeSteps)
{
    // Folds the contributions from 0 and then finishes, the same way a record treats its fields.
    const auto hashOf = [](std::initializer_list<std::int64_t> contributions) {
        std::uint32_t h = 0;
        for (std::int64_t v : contributions)
            h = hashCombine(h, v);
        return hashFinish(h);
    };
    // Traced by hand: 0 + 1 = 1, adding 1 shifted left by 10 gives 1025, and 1025 xor (1025
    // shifted right by 6, which is 16) gives 1041.
    EXPECT_EQ(hashCombine(0, 1), 1041u);
    EXPECT_EQ(hashCombine(1041, 2), 1053011u);
    struct Case
    {
        std::initializer_list<std::int64_t> contributions;
        std::uint32_t hash;
    };
    // Order counts, as {1, 2} and {2, 1} show. Only the low 29 bits of a contribution do: 2^29 + 1
    // hashes as 1, -1 hashes as 536870911 (2^29 - 1), and 2^29 itself adds nothing to a hash of 0.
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
    // The unset lon still contributes kAbsentHash after lat. Skipping absent fields would change
    // the hash of every record that has one.
    EXPECT_EQ(geo.hashCode(), hashFinish(hashCombine(hashCombine(0, valueHash(1.5)), kAbsentHash)));

    const City city = readRecord<City>(R"({"id":1,"districts":[{"id":2,"geo":{}}],"name":"A"})");
    // The same content with its members shuffled at both levels; the hash follows the declared
    // order, not the order of arrival.
    const City same = readRecord<City>(R"({"name":"A","districts":[{"geo":{},"id":2}],"id":1})");
    EXPECT_EQ(city, same);
    EXPECT_EQ(city.hashCode(), same.hashCode());
    // A finished hash fits in 29 bits, so 0x1fffffff is the largest possible.
    EXPECT_LE(city.hashCode(), 0x1fffffff);
    EXPECT_NE(city.hashCode(),
              readRecord<City>(R"({"id":1,"districts":[{"id":3}],"name":"A"})").hashCode());
}

TEST(RecordHash, KindTakesNoPart)
{
    ExtensionPropertyUiFormDtoBuilder form;
    ExtensionPropertyUiTableDtoBuilder table;
    // Both kinds hold the same value in the same place, so their hashes agree. A hash alone cannot
    // tell kinds apart, and the assertion below keeps the two types from being compared at all.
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
    // One builder serves all three checks, so each step clears the previous field with nullopt
    // first. That leaves exactly one present field at a time: an empty text, then 0, then 0.0,
    // each easily confused with absent.
    CountryModelBuilder builder;
    EXPECT_NE(builder.setName("").build(), empty);
    EXPECT_NE(builder.setName(std::nullopt).setId(0).build(), empty);
    EXPECT_NE(builder.setId(std::nullopt).setGeoLat(0.0).build(), empty);

    CityBuilder city;
    // A list that is present but empty also differs from no list.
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
    // Texts compare exactly, with case and trailing blanks, and lists compare in order. The lon of
    // 2 equals 2.0 because both are read into the same real field.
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

    // Raw JSON has no declared order, so its keys may come in any order, and 1 equals 1.0 in it;
    // the hash has to agree on both points.
    const ApiResult a = readRecord<ApiResult>(R"({"data":{"x":1,"y":[true,null]}})");
    const ApiResult b = readRecord<ApiResult>(R"({"data":{"y":[true,null],"x":1.0}})");
    EXPECT_EQ(a, b) << "raw JSON compares by content";
    EXPECT_EQ(a.hashCode(), b.hashCode());
}

TEST(RecordTextForm, MatchesTheListExample)
{
    // The message is empty but present, so it prints as "message=,", while the second item has no
    // name and prints no line for it.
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
    // Each nested record must take back the indent it added; anything left over would shift every
    // later text printed on this thread.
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
    // Prints the name used in JSON, "DELETE", not the C++ spelling Delete.
    appendValueText(text, Method::Delete);
    EXPECT_EQ(text, "DELETE");
}

TEST(RecordTextForm, IndentBelongsToEachThread)
{
    const City city = readRecord<City>(R"({"country":{"id":1}})");
    // Kept open while the worker prints, so this thread stands at indent 2. An indent shared
    // between threads would push the worker's lines to the right.
    RecordTextForm outer("Outer");
    std::string onWorker;
    std::thread worker([&] { onWorker = city.toString(); });
    // Joined before onWorker is read, so the two threads never touch the string at once.
    worker.join();
    EXPECT_EQ(onWorker, "City {\n  country=Country {\n    id=1,\n  },\n}")
        << "another thread starts at indent 0";
    EXPECT_EQ(RecordTextForm::indent(), 2);
    outer.finish();
}

TEST(DateValue, ComparesHashesAndPrints)
{
    EXPECT_EQ(Date(2024, 3, 5).toString(), "2024-03-05");
    // Month and day are padded to two digits, but a year below 1000 is not padded.
    EXPECT_EQ(Date(987, 12, 31).toString(), "987-12-31");
    EXPECT_EQ(Date(2024, 1, 31).compareTo(Date(2024, 2, 1)), -1);
    EXPECT_EQ(Date(2024, 2, 1).compareTo(Date(2024, 1, 31)), 1);
    EXPECT_EQ(Date(2024, 2, 1).compareTo(Date(2024, 2, 1)), 0);
    EXPECT_NE(Date(2024, 3, 5), Date(2024, 5, 3));
    // Swapping month and day gives a different date with the same hash, so equal hashes must never
    // be taken for equal dates.
    EXPECT_EQ(Date(2024, 3, 5).hashCode(), Date(2024, 5, 3).hashCode());
}

// A record keeps only the fields it is given: whichever of a wide record's fields it holds, on
// either side of a mask word's end, reads back, writes back, compares and rebuilds as given.
TEST(RecordValue, AWideRecordKeepsWhicheverFieldsItIsGiven)
{
    // Taken from the layout instead of a written list, so a field added to the record later is
    // covered without changing the test.
    const auto fields = Invoice::layout().fields();
    ASSERT_GT(fields.size(), 64u);
    // Each text or number field with a value of its own.
    std::vector<std::string> members;
    // Puts the field's index in its value: index 3 gives "v3" for a text or 1003 for a number, so
    // a value read from the wrong slot shows up. Fields of other types are passed over.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string type(fields[i].type);
        const std::string key = '"' + std::string(fields[i].key) + "\":";
        if (type == "String?")
            members.push_back(key + "\"v" + std::to_string(i) + '"');
        else if (type == "int?")
            members.push_back(key + std::to_string(1000 + i));
    }
    ASSERT_GT(members.size(), 20u);
    const Invoice none = readRecord<Invoice>("{}");
    // Pairs each member with its mirror from the other end: with 30 members, 0 goes with 29 and 1
    // with 28. The two are far apart at first and meet in the middle.
    for (std::size_t a = 0; a < members.size(); ++a) {
        const std::size_t b = members.size() - 1 - a;
        const std::string one = "{" + members[a] + "}";
        const Invoice single = readRecord<Invoice>(one);
        EXPECT_EQ(written(single), one);
        EXPECT_NE(single, none) << one;
        EXPECT_NE(single.hashCode(), none.hashCode()) << one;
        // With an odd count the middle member meets itself, and a pair would then hold the same
        // key twice.
        if (a == b)
            continue;
        // The members are collected in layout order, so putting the smaller index first gives the
        // text the writer is expected to produce.
        const std::string both
            = "{" + members[std::min(a, b)] + "," + members[std::max(a, b)] + "}";
        // Read with the later member first, so the order of writing cannot simply be the order of
        // reading.
        const Invoice pair = readRecord<Invoice>("{" + members[b] + "," + members[a] + "}");
        EXPECT_EQ(written(pair), both);
        EXPECT_EQ(pair, readRecord<Invoice>(both));
        EXPECT_NE(pair, single) << both;
        // A builder from the record copies what it holds and builds the same record.
        EXPECT_EQ(pair.toBuilder().build(), pair);
        InvoiceBuilder builder = pair.toBuilder();
        // remTotal is a real, so it is never among the members collected above, and setting it
        // always adds a field to the pair.
        builder.setRemTotal(2.5);
        const Invoice changed = builder.build();
        EXPECT_EQ(changed.remTotal(), std::optional<double>(2.5)) << both;
        // Clearing the field must leave no trace: the rebuilt record equals the pair that never
        // had it.
        builder.setRemTotal(std::nullopt);
        EXPECT_EQ(builder.build(), pair) << both;
    }
    // The lambda runs at once and joins all members with commas, to check the record with every
    // collected field present.
    const std::string all = "{" + [&] {
        std::string text;
        for (const std::string &member : members)
            text += (text.empty() ? "" : ",") + member;
        return text;
    }() + "}";
    EXPECT_EQ(written(readRecord<Invoice>(all)), all);
}
