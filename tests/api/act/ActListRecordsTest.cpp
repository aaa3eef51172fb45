#include "tests/api/TestJson.h"

#include "api/records/act/ActDto.h"
#include "api/records/act/ActFilterDto.h"
#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(ActLists, KindsReadByNumberOrExactNameAndFallBackToCarrier)
{
    struct Case
    {
        const char *json;
        ActTypes type;
    };
    const Case cases[] = {
        {"20", ActTypes::Supplier},          {"\"Supplier\"", ActTypes::Supplier},
        {"99", ActTypes::Carrier},           {"\"Vendor\"", ActTypes::Carrier},
        {"\"supplier\"", ActTypes::Carrier}, {"10", ActTypes::Customer},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readRecord<ActDto>(std::string(R"({"type":)") + c.json + "}").type(), c.type)
            << c.json;

    const auto filter = readRecord<ActFilterDto>(R"({"types":[10,99],"countryId":null})");
    ASSERT_TRUE(filter.types());
    EXPECT_EQ(*filter.types(),
              List<ActTypes>(std::vector<ActTypes> {ActTypes::Customer, ActTypes::Carrier}));
    EXPECT_NE(filter, readRecord<ActFilterDto>(R"({"types":[99,10]})"));
    EXPECT_NE(readRecord<ActFilterDto>(R"({"types":[]})"), readRecord<ActFilterDto>("{}"));
}

TEST(ActLists, PagedActListRoundTripsAndPrintsItemsFirst)
{
    const std::string text
        = R"({"items":[{"type":10,"name":"Ali","surname":"Kaya","vknTckn":"11111111111",)"
          R"("companyId":"cmp-1","cityId":34,"mainCurrencyId":949,"isCommunityCompany":false,)"
          R"("isAbroadCustomer":false,"sendEmailAfterIntegration":false,)"
          R"("additionalSendInvoiceEmails":["muhasebe@kaya.example"],"useActLegalName":false,)"
          R"("scenario":100,"isDisabled":false,"id":"act-1","typeName":"Müşteri",)"
          R"("legalName":"Ali Kaya","mainCurrencyCode":"TRY","cityName":"İstanbul",)"
          R"("isLocked":false,"scenarioName":"e-Arşiv","hasPublicLink":true},)"
          R"({"type":20,"title":"Demir Yapı Ltd. Şti.","companyId":"cmp-1","scenario":20,)"
          R"("id":"act-7"}],"totalCount":42,"status":{"success":true,"message":""}})";
    const auto page = readRecord<ApiResultPagedOfActDto>(text);
    ASSERT_EQ(page.items()->size(), 2u);
    EXPECT_EQ(page.items()->at(0).scenario(), InvoiceScenarios::EArsiv);
    EXPECT_EQ(page.totalCount(), 42);
    EXPECT_EQ(written(page), text);

    const auto small = readRecord<ApiResultPagedOfActDto>(
        R"({"status":{"success":true},"totalCount":1,"items":[{"id":"a","companyId":"c"}]})");
    EXPECT_EQ(small.toString(),
              "ApiResultPagedOfActDto {\n"
              "  items=[ActDto {\n"
              "    companyId=c,\n"
              "    id=a,\n"
              "  }],\n"
              "  totalCount=1,\n"
              "  status=ApiResultStatus {\n"
              "    success=true,\n"
              "  },\n"
              "}");
}

TEST(ActLists, FlatActWritesOnlyWhatIsSet)
{
    ActDtoBuilder act;
    act.setCompanyId("cmp-1").setType(ActTypes::Customer).setIsLocked(false);
    EXPECT_EQ(written(act.build()), R"({"type":10,"companyId":"cmp-1","isLocked":false})");
    EXPECT_EQ(written(readRecord<ActDto>(R"({"id":null,"name":"Ali"})")), R"({"name":"Ali"})");
    EXPECT_NE(readRecord<ActDto>(R"({"id":"a"})").toString(),
              readRecord<ActDto>(R"({"id":"b"})").toString());
}
