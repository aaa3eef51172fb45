/*
 * Checks the result wrappers that carry a status and a payload: lists, single values, untyped data
 * and pages. Input is given with keys out of order, absent, null or of the wrong kind, and the
 * tests compare the written text, the printed text or the error. canonical() prepares the expected
 * text where a fixture contains decimals. Throughout, an absent value must stay distinct from an
 * empty or false one.
 */
#include "tests/api/framework/RecordChecks.h"

#include "api/records/act/ApiResultPagedOfActBalanceDto.h"
#include "api/records/finance/ApiResultWithTotalAmountPagedOfPaymentReceiptDto.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultListOfCurrencyRateModel.h"
#include "api/records/result/ApiResultListOfIdModel.h"
#include "api/records/result/ApiResultOfBoolean.h"
#include "api/records/result/ApiResultOfDecimal.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/result/ApiResultOfInt32.h"
#include "api/records/result/ApiResultOfString.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(ListResults, RatesAnswerRoundTripsAndKeepsTheDecodedList)
{
    // The second rate has just three fields and a NaN price written as a string, so the round trip
    // covers missing fields and a non-finite number along with the full first entry.
    const std::string text
        = R"({"status":{"success":true,"message":"","code":"200"},"data":[)"
          R"({"currencyId":840,"currencyCode":"USD","currencyName":"ABD Doları","unit":1.0,)"
          R"("forexBuying":32.1234,"forexSelling":32.2345,"banknoteBuying":32.1,)"
          R"("banknoteSelling":32.3,"isLast":true,"creationTime":"2024-03-01T07:00:00.000Z"},)"
          R"({"currencyId":978,"currencyCode":"EUR","forexSelling":"NaN"}]})";
    const auto rates = readRecord<ApiResultListOfCurrencyRateModel>(text);
    EXPECT_EQ(written(rates), canonical(text));
    ASSERT_TRUE(rates.data());
    EXPECT_EQ(rates.data()->size(), 2u);
    // Rebuilding without a change has to hand on the decoded list; isSameAs is used because plain
    // equality would also accept a separate list with equal entries.
    EXPECT_TRUE(rates.toBuilder().build().data()->isSameAs(*rates.data()));
}

TEST(ListResults, AbsentEmptyAndWrongDataAreTold)
{
    struct Case
    {
        const char *read;
        const char *written;
    };
    // A null data field disappears while an empty list stays. Keys in another order are read and
    // then written with status first. In the last row the capitalised and foreign keys match
    // nothing, so the outcome is an empty record and not an error.
    const Case cases[] = {
        {"{}", "{}"},
        {R"({"status":{},"data":[]})", R"({"status":{},"data":[]})"},
        {R"({"status":{"success":false},"data":null})", R"({"status":{"success":false}})"},
        {R"({"data":[{"id":"a"},{"id":"b"}],"status":{"code":"0","success":true}})",
         R"({"status":{"success":true,"code":"0"},"data":[{"id":"a"},{"id":"b"}]})"},
        {R"({"Data":[{"id":"a"}],"STATUS":{},"items":[],"totalCount":1})", "{}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(written(readRecord<ApiResultListOfIdModel>(c.read)), c.written) << c.read;

    EXPECT_NE(readRecord<ApiResultListOfIdModel>(R"({"data":[]})"),
              readRecord<ApiResultListOfIdModel>("{}"));
    // The same two ids in another order make a different list, so list equality depends on
    // position.
    EXPECT_NE(readRecord<ApiResultListOfIdModel>(R"({"data":[{"id":"a"},{"id":"b"}]})"),
              readRecord<ApiResultListOfIdModel>(R"({"data":[{"id":"b"},{"id":"a"}]})"));

    // Each level adds its own prefix naming the type being read, from the wrapper down to the
    // string that failed. The first entry is valid, so this also shows that one bad element fails
    // the whole answer. Changing a type's text changes this message.
    EXPECT_EQ(readError<ApiResultListOfIdModel>(R"({"data":[{"id":"a"},{"id":5}]})"),
              "Deserializing to 'ApiResultListOfIdModel' failed due to: Deserializing to "
              "'List<IdModel>?' failed due to: Deserializing to 'IdModel' failed due to: "
              "Deserializing to 'String' failed due to: Expected a string but found an integer");
    // A null is accepted as a field but not as a list element, and the string "true" does not
    // count as a boolean.
    for (const char *text : {R"({"data":[null]})", R"({"data":5})", R"({"data":{"id":"a"}})",
                             R"({"status":true})", R"({"status":{"success":"true"}})"})
        EXPECT_THROW(readRecord<ApiResultListOfIdModel>(text), DeserializationError) << text;
}

TEST(SingleValueResults, PrimitivePayloadsAcceptOnlyTheirOwnKind)
{
    // The argument is pasted in as raw JSON, so the caller decides the kind: 5 is a number, and
    // with inner quotes it is a string. The deduced return type hands back a copy, so nothing
    // refers to the temporary record afterwards.
    const auto decimal = [](const char *data) {
        return readRecord<ApiResultOfDecimal>(std::string(R"({"data":)") + data + "}").data();
    };
    EXPECT_EQ(decimal("5"), 5.0);
    EXPECT_TRUE(std::isnan(*decimal(R"("NaN")")));
    EXPECT_EQ(decimal(R"("-INF")"), -INFINITY);
    EXPECT_THROW(decimal(R"("5")"), DeserializationError);

    // 4294967296 is 2 to the power of 32, one more than the largest unsigned 32-bit value, and it
    // arrives unchanged.
    EXPECT_EQ(readRecord<ApiResultOfInt32>(R"({"data":4294967296})").data(), 4294967296)
        << "no 32-bit check";
    // An empty string is a present value, while null leaves the field absent.
    EXPECT_EQ(readRecord<ApiResultOfString>(R"({"data":""})").data(), "");
    EXPECT_FALSE(readRecord<ApiResultOfString>(R"({"data":null})").data());

    const char *const failing[] = {R"({"data":1})", R"({"data":"true"})"};
    for (const char *text : failing)
        EXPECT_THROW(readRecord<ApiResultOfBoolean>(text), DeserializationError) << text;
    // Conversion works in one direction only: a decimal field takes the integer 5, but an integer
    // field refuses 7.0.
    EXPECT_THROW(readRecord<ApiResultOfInt32>(R"({"data":7.0})"), DeserializationError);
    EXPECT_EQ(readError<ApiResultOfString>(R"({"data":12})"),
              "Deserializing to 'ApiResultOfString' failed due to: Deserializing to 'String?' "
              "failed due to: Expected a string but found an integer");
    EXPECT_THROW(readRecord<ApiResultOfIdModel>(R"({"data":"3a0f"})"), DeserializationError);

    // A payload of false must not be confused with no payload, so callers can tell a negative
    // answer from a missing one.
    EXPECT_NE(readRecord<ApiResultOfBoolean>(R"({"data":false})"),
              readRecord<ApiResultOfBoolean>("{}"));
    // The data is the same in both, so the difference has to come from the nested status code.
    EXPECT_NE(readRecord<ApiResultOfBoolean>(R"({"status":{"code":"a"},"data":true})"),
              readRecord<ApiResultOfBoolean>(R"({"status":{"code":"b"},"data":true})"));
}

TEST(SingleValueResults, WritesStatusBeforeDataAndPrintsOnlyPresentFields)
{
    // Keys are out of order on both levels, in the wrapper and inside data and status, so the
    // expected text shows that sorting into field order applies to nested records too.
    const auto answer = readRecord<ApiResultOfIdModel>(
        R"({"data":{"details":[1],"id":"3a0f"},"status":{"code":"OK","success":true}})");
    EXPECT_EQ(written(answer),
              R"({"status":{"success":true,"code":"OK"},"data":{"id":"3a0f","details":[1]}})");
    // Nested records indent two more spaces and each field ends in a comma, even the last. Absent
    // fields such as data print nothing, not a null.
    EXPECT_EQ(readRecord<ApiResultOfIdModel>(R"({"status":{"success":true}})").toString(),
              "ApiResultOfIdModel {\n  status=ApiResultStatus {\n    success=true,\n  },\n}");
    EXPECT_EQ(readRecord<ApiResultOfIdModel>("{}").toString(), "ApiResultOfIdModel {\n}");
}

TEST(UntypedResult, DataKeepsAnyJsonAndStatusMustBeAnObject)
{
    // The payload is untyped, so values that could be mistaken for nothing, such as 0, false and
    // an empty string, must be kept, and so must a null inside a list or object.
    const char *const kept[] = {R"({"data":[1,null]})", R"({"data":{"a":null}})", R"({"data":0})",
                                R"({"data":false})", R"({"data":""})"};
    for (const char *text : kept)
        EXPECT_EQ(written(readRecord<ApiResult>(text)), text);
    // Only a null directly under data counts as absent; nested ones are covered above.
    EXPECT_EQ(written(readRecord<ApiResult>(R"({"status":null,"data":null})")), "{}");
    // Keys are case-sensitive, so Status is an unknown key and is ignored rather than refused,
    // unlike the wrong kinds that follow.
    EXPECT_EQ(written(readRecord<ApiResult>(R"({"Status":{"success":true}})")), "{}");
    for (const char *text :
         {R"({"status":true})", R"({"status":{"message":5}})", R"({"status":{"success":1}})"})
        EXPECT_THROW(readRecord<ApiResult>(text), DeserializationError) << text;
    EXPECT_NE(readRecord<ApiResult>(R"({"data":[1,2]})"),
              readRecord<ApiResult>(R"({"data":[2,1]})"));
}

TEST(PagedResults, ItemsCountStatusAndAmountKeepTheirOrder)
{
    // The expected order is items, totalCount, status; the input below lists the same keys the
    // other way round.
    const std::string paged
        = R"({"items":[{"id":"b1"},{"id":"b2"}],"totalCount":41,"status":{"success":true}})";
    const auto balances = readRecord<ApiResultPagedOfActBalanceDto>(
        R"({"status":{"success":true},"totalCount":41,"items":[{"id":"b1"},{"id":"b2"}]})");
    EXPECT_EQ(written(balances), paged);
    // Searching across the line break shows that status follows the count directly in the printed
    // text, so printing keeps the same order as writing.
    EXPECT_TRUE(balances.toString().find("totalCount=41,\n  status=") != std::string::npos)
        << balances.toString();

    // totalAmount comes after the fields shared with the plain page. The empty list and the zero
    // count are both kept.
    const std::string amounts
        = R"({"items":[],"totalCount":0,"status":{"success":true},"totalAmount":1250.75})";
    EXPECT_EQ(
        written(readRecord<ApiResultWithTotalAmountPagedOfPaymentReceiptDto>(
            R"({"totalAmount":1250.75,"status":{"success":true},"items":[],"totalCount":0})")),
        canonical(amounts));

    EXPECT_EQ(written(readRecord<ApiResultPagedOfActBalanceDto>(R"({"items":[{"id":"b1"}]})")),
              R"({"items":[{"id":"b1"}]})")
        << "the count is never made up from the items";
    // The count must be an unquoted whole number, and items must be a list without null entries.
    for (const char *text : {R"({"totalCount":"41"})", R"({"totalCount":41.5})",
                             R"({"items":[null]})", R"({"items":{}})"})
        EXPECT_THROW(readRecord<ApiResultPagedOfActBalanceDto>(text), DeserializationError) << text;
    // Decimal amounts are not parsed from ordinary quoted text either; the quoted forms accepted
    // earlier are special values such as NaN and -INF.
    EXPECT_THROW(readRecord<ApiResultWithTotalAmountPagedOfPaymentReceiptDto>(
                     R"({"totalAmount":"1250.75"})"),
                 DeserializationError);
}
