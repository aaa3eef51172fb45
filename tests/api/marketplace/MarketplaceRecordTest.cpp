/*
 * Exercises the marketplace records: order pages, a relayed request with its raw answer,
 * connection settings and their credentials, and enums. Most tests read JSON into a record and
 * write it back, with compact() bringing the spaced-out fixtures to the form that written() gives.
 * Others build requests through nested builders and check which keys appear. The remaining checks
 * cover what a round trip cannot show, such as equality, hashes, masked printing and refused
 * input.
 */
#include "tests/api/TestJson.h"

#include "api/records/framework/Method.h"
#include "api/records/marketplace/ApiResultOfRawRequestModel.h"
#include "api/records/marketplace/ApiResultWithTotalAmountPagedOfMarketplaceOrderDto.h"
#include "api/records/marketplace/CompanyMarketplaceCreateDto.h"
#include "api/records/marketplace/CompanyMarketplaceDto.h"
#include "api/records/marketplace/CompanyMarketplaceHepsiBuradaDto.h"
#include "api/records/marketplace/CompanyMarketplaceTrendyolDto.h"
#include "api/records/marketplace/HepsiBuradaCancelOrderItemParamDto.h"
#include "api/records/marketplace/HepsiBuradaConfigurationReqParamDto.h"
#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "api/records/marketplace/MarketplaceOrderItemDto.h"
#include "api/records/marketplace/MarketplaceOrderStatusHistoryDto.h"
#include "api/records/marketplace/RawRequestModel.h"
#include "api/records/marketplace/RawResponseModelOfTrendyolOrderFetchDto.h"
#include "api/records/marketplace/TrendyolOrderFetchDto.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The first order is nearly full and the second sparse, so one round trip covers both present and
// absent fields. The second also has an empty history, which must survive as []. totalCount is 37
// although two items are listed, so the count has to be carried over and not derived from the
// list.
const std::string kOrderPage = R"({
  "items": [
    {"id": "o1", "companyMarketplaceId": "cm-ty", "providerOrderId": "10293847",
     "orderNumber": "TY-556677", "totalDiscount": 15.0, "totalDiscountRate": 5.0,
     "totalVat": 49.5, "totalVatRate": 20.0, "totalCommission": 30.0,
     "totalCommissionRate": 10.0, "customerName": "Zeynep", "customerLastName": "Arslan",
     "customerFullName": "Zeynep Arslan", "customerIdentityNumber": "11111111110",
     "orderDate": "2024-05-04T18:22:10.000Z", "currencyId": 949,
     "fullAddress": "Bağdat Cd. 100 Kadıköy İstanbul", "totalPrice": 297.0, "countryId": 1,
     "cityId": 34, "status": 50, "type": 10, "isNotifiedToProvider": true, "isInvoiced": false,
     "isShippingTemplatePrint": true, "shippingNumber": "7330000000012",
     "orderStatusHistory": [{"date": "2024-05-04T18:22:10.000Z", "status": 10},
                            {"date": "2024-05-05T08:00:00.000Z", "status": 50}],
     "orderItemsCount": 2, "invoicedByTheProvider": false},
    {"id": "o2", "companyMarketplaceId": "cm-hb", "orderNumber": "HB-1", "totalPrice": 120.0,
     "status": 60, "type": 20, "invoiceId": "inv-9", "isInvoiced": true,
     "orderStatusHistory": [], "orderItemsCount": 1, "invoicedByTheProvider": true}
  ],
  "totalCount": 37,
  "status": {"success": true},
  "totalAmount": 10423.75
})";

} // namespace

TEST(MarketplaceRecords, OrderPageRoundTripsWithHistoryAndTotals)
{
    const auto page = readRecord<ApiResultWithTotalAmountPagedOfMarketplaceOrderDto>(kOrderPage);
    EXPECT_EQ(written(page), compact(kOrderPage));

    // Stops the test on a wrong size, before the entries are read by index. The references taken
    // below point into page, which therefore has to outlive them.
    ASSERT_EQ(page.items()->size(), 2u);
    const MarketplaceOrderDto &first = page.items()->at(0);
    // The fixture holds plain numbers, and the enum mapping is checked on them: status 50 is
    // Shipped both on the order and in its second history entry, 60 is Cancelled, and type 10 is
    // Trendyol.
    EXPECT_EQ(first.status(), MarketplaceOrderStatuses::Shipped);
    EXPECT_EQ(first.orderStatusHistory()->at(1).status(), MarketplaceOrderStatuses::Shipped);
    EXPECT_EQ(first.type(), MarketplaceTypes::Trendyol);
    const MarketplaceOrderDto &second = page.items()->at(1);
    EXPECT_EQ(second.status(), MarketplaceOrderStatuses::Cancelled);
    EXPECT_TRUE(second.orderStatusHistory()->empty());
    EXPECT_EQ(page.totalAmount(), 10423.75);

    // Swaps the two history entries in a builder made from the first order. first itself does not
    // change, so the second set() can still fetch the original entry 0 even though the builder's
    // slot 0 has been overwritten by then. The statuses go from 10, 50 to 50, 10.
    auto reordered = first.toBuilder();
    reordered.orderStatusHistory().set(0, first.orderStatusHistory()->at(1));
    reordered.orderStatusHistory().set(1, first.orderStatusHistory()->at(0));
    EXPECT_NE(reordered.build(), first) << "history entries compare in order";
}

TEST(MarketplaceRecords, OrderFieldsRefuseWrongNumberKinds)
{
    // The JSON kind decides, not the numeric value: 2.0 is refused although it equals a whole
    // number.
    EXPECT_THROW(readRecord<MarketplaceOrderItemDto>(R"({"quantity":2.0})"), DeserializationError)
        << "a quantity is a whole number";
    EXPECT_THROW(readRecord<MarketplaceOrderDto>(R"({"orderItemsCount":1.5})"),
                 DeserializationError);
    // An object is not taken for an empty list, and in the next check a quoted number is not
    // converted.
    EXPECT_THROW(readRecord<MarketplaceOrderDto>(R"({"orderStatusHistory":{}})"),
                 DeserializationError);
    EXPECT_THROW(readRecord<CompanyMarketplaceTrendyolDto>(R"({"supplierId":"12"})"),
                 DeserializationError);

    // Decimal fields are more lenient than whole-number ones: the integer 12 becomes 12.0, and the
    // special values arrive as the strings NaN and -INF.
    const auto item = readRecord<MarketplaceOrderItemDto>(
        R"({"quantity":2,"amount":12,"price":"NaN","discount":"-INF"})");
    EXPECT_EQ(item.amount(), 12.0);
    // NaN compares unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(*item.price()));
    EXPECT_EQ(item.discount(), -INFINITY);
}

TEST(MarketplaceRecords, RelayRequestAndItsRawAnswerRoundTrip)
{
    // The answer deliberately includes a header whose value is null and a key the record does not
    // have, because the two are treated differently when written back.
    const std::string prepared = R"({"status":{"success":true},"data":{
      "url":"https://api.trendyol.example/sapigw/suppliers/4711/orders?page=0",
      "headers":{"Authorization":"Basic dXNlcjpwYXNz","User-Agent":"4711 - SelfIntegration",
                 "X-Empty":null},
      "data":"","requestMethod":1,"method":"GET","ignored":true}})";
    const auto answer = readRecord<ApiResultOfRawRequestModel>(prepared);
    // The reference taken on the next line is only valid if data is present, so an absent value
    // must end the test here.
    ASSERT_TRUE(answer.data());
    const RawRequestModel &request = *answer.data();
    // requestMethod 1 reads as POST while the neighbouring method text says GET. The two fields
    // are independent; neither is checked against the other or corrected.
    EXPECT_EQ(request.requestMethod(), Method::POST);
    ASSERT_EQ(request.headers()->size(), 3u);
    // Null means different things by place: as a map value it is an entry of its own and is
    // written back, while a null record field is left out.
    EXPECT_EQ(written(request),
              R"({"url":"https://api.trendyol.example/sapigw/suppliers/4711/orders?page=0",)"
              R"("headers":{"Authorization":"Basic dXNlcjpwYXNz",)"
              R"("User-Agent":"4711 - SelfIntegration","X-Empty":null},)"
              R"("data":"","requestMethod":1,"method":"GET"})")
        << "a null header value is kept, an unknown key is dropped";

    TrendyolOrderFetchDtoBuilder fetch;
    // Page 0 is a real value, so the key is written in the body below; leaving the setter out
    // would drop it.
    fetch.setCompanyMarketplaceId("cm-ty").setCompanyPeriodId("p-2024").setPage(0);
    fetch.setBeginDate(DateTime::utc(2024, 2, 4, 0, 0, 0))
        .setEndDate(DateTime::utc(2024, 5, 4, 0, 0, 0));
    RawResponseModelOfTrendyolOrderFetchDtoBuilder raw;
    // The response is JSON carried as a plain string, so its inner quotes come out escaped and it
    // is not parsed. setProcessModel takes a builder, which is why the built record is turned back
    // into one.
    raw.setResponse(R"({"totalPages":3,"content":[]})").setProcessModel(fetch.build().toBuilder());
    const auto posted = raw.build();
    const std::string body = written(posted);
    EXPECT_EQ(body,
              R"({"response":"{\"totalPages\":3,\"content\":[]}","processModel":{)"
              R"("companyMarketplaceId":"cm-ty","companyPeriodId":"p-2024",)"
              R"("beginDate":"2024-02-04T00:00:00.000Z","endDate":"2024-05-04T00:00:00.000Z",)"
              R"("page":0}})")
        << "no statusCode: the app never sets it";
    // Reading the body back must give an equal record, which covers the escaped string and both
    // dates in one comparison.
    EXPECT_EQ(readRecord<RawResponseModelOfTrendyolOrderFetchDto>(body), posted);
}

TEST(MarketplaceRecords, HeadersCompareAsMapsWhateverTheirOrder)
{
    // Both maps hold the same two entries, put in opposite order, and one value is null so that
    // null values take part in the comparison too.
    RawRequestModelBuilder one;
    one.headers().put("A", "1").put("B", std::nullopt);
    RawRequestModelBuilder other;
    other.headers().put("B", std::nullopt).put("A", "1");
    EXPECT_EQ(one.build(), other.build());
    // Equal records must also hash alike, or a hash-based container would treat them as different
    // keys. A hash that depended on entry order would fail here.
    EXPECT_EQ(one.build().hashCode(), other.build().hashCode());

    RawRequestModelBuilder empty;
    // Touching the map is enough to create it, so this record holds an empty map while the one it
    // is compared with holds none.
    empty.headers();
    EXPECT_NE(empty.build(), RawRequestModelBuilder().build()) << "an empty map is not absent";
}

TEST(MarketplaceRecords, CredentialsPrintAsAMaskButTravelAsTheyAre)
{
    const std::string stored = R"({"name":"Mağaza","hepsiBurada":{"username":"entegrasyon",)"
                               R"("password":"hb-service-key-42","merchantId":"m-77"},)"
                               R"("trendyol":{"supplierId":4711,"apiKey":"ty-key-123",)"
                               R"("apiSecretKey":"ty-secret-456"},"id":"cm1","type":10,)"
                               R"("isActive":true})";
    const auto connection = readRecord<CompanyMarketplaceDto>(stored);
    // The JSON side must stay unmasked: masked values in a saved body would overwrite the stored
    // credentials with asterisks.
    EXPECT_EQ(written(connection), compact(stored));

    const std::string text = connection.toString();
    // Searches the whole printed text, so a credential leaking through any nested record would be
    // found, not just one in the expected place.
    for (const char *secret : {"hb-service-key-42", "ty-key-123", "ty-secret-456"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
    // The four leading spaces show that the masked fields are printed inside a nested record: the
    // mask has to hold when the outer record is printed, not only when the inner one is.
    // merchantId is the counterexample and prints in full.
    EXPECT_NE(text.find("    password=***,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    apiKey=***,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    apiSecretKey=***,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    merchantId=m-77,\n"), std::string::npos) << "other fields print";

    HepsiBuradaConfigurationReqParamDtoBuilder check;
    // The chain changes builders midway: after configuration() the setters belong to the nested
    // builder, so the period id has to be set before it.
    check.setCompanyPeriodId("p").configuration().setMerchantId("m-77").setPassword("k");
    EXPECT_EQ(written(check.build()),
              R"({"companyPeriodId":"p","configuration":{"password":"k","merchantId":"m-77"}})");
    // The search is for =k, because the bare letter also occurs in ordinary field names and would
    // match there.
    EXPECT_EQ(check.build().toString().find("=k,"), std::string::npos);

    // Masked text cannot tell two credentials apart, so equality has to look at the real values;
    // otherwise a replaced key would pass for no change.
    auto changed = connection.toBuilder();
    changed.trendyol().setApiSecretKey("rotated");
    EXPECT_NE(changed.build(), connection) << "a secret still takes part in equality";
}

TEST(MarketplaceRecords, ConnectionBodiesWriteOnlyTheChosenMarketplace)
{
    CompanyMarketplaceCreateDtoBuilder create;
    // Only the touched marketplace appears in the body. The name is set afterwards but is written
    // first, following field order.
    create.trendyol().setSupplierId(4711);
    create.setName("Mağaza");
    EXPECT_EQ(written(create.build()), R"({"name":"Mağaza","trendyol":{"supplierId":4711}})");
    // Merely calling the accessor adds an empty hepsiBurada object next to the chosen one, so code
    // that prepares a body should touch only the marketplace it means to send.
    create.hepsiBurada();
    EXPECT_EQ(written(create.build()),
              R"({"name":"Mağaza","hepsiBurada":{},"trendyol":{"supplierId":4711}})");
}

TEST(MarketplaceRecords, EnumsReadUnknownValuesAsTheirLastMember)
{
    // 30 matches no known type and falls back to HepsiBurada rather than throwing. The next check
    // shows that an enum may also arrive as its name instead of its number.
    EXPECT_EQ(readRecord<CompanyMarketplaceDto>(R"({"type":30})").type(),
              MarketplaceTypes::HepsiBurada);
    EXPECT_EQ(readRecord<CompanyMarketplaceDto>(R"({"type":"Trendyol"})").type(),
              MarketplaceTypes::Trendyol);
    EXPECT_EQ(readRecord<HepsiBuradaCancelOrderItemParamDto>(R"({"reason":80})").reason(),
              MarketplaceOrderCancelReasons::UnSupplied);
    EXPECT_EQ(readRecord<MarketplaceOrderStatusHistoryDto>(R"({"status":"Other"})").status(),
              MarketplaceOrderStatuses::Other);
    // The fallback loses information: 215 is read as Shipped_2 and written back as 210, so an
    // unknown number does not survive a round trip.
    const auto unknown = readRecord<MarketplaceOrderStatusHistoryDto>(R"({"status":215})");
    EXPECT_EQ(unknown.status(), MarketplaceOrderStatuses::Shipped_2);
    EXPECT_EQ(written(unknown), R"({"status":210})");

    TrendyolOrderFetchDtoBuilder fetch;
    // Enums inside a list are written as numbers as well, in the order they were added.
    fetch.statuses().add(MarketplaceOrderStatuses::Created).add(MarketplaceOrderStatuses::Shipped);
    EXPECT_EQ(written(fetch.build()), R"({"statuses":[10,50]})");
}
