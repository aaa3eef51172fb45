#include "tests/api/TestJson.h"

#include "api/records/act/ActAddressCreateContactDto.h"
#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActAddressUpdateContactDto.h"
#include "api/records/act/ActBalanceDto.h"
#include "api/records/act/ActContactUpdateDto.h"
#include "api/records/act/ActTransDto.h"
#include "api/records/act/ActTransFilterDto.h"
#include "api/records/act/ActTransItemDto.h"
#include "api/records/act/ApiResultListOfActAddressDto.h"
#include "api/records/act/ContactInfo.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/act/MultipleActBalanceFilterDto.h"
#include "api/records/act/RootSources.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(ActContactRecords, EntitiesPutWebsiteAfterThePrimaryMarkAndDtosBeforeFax)
{
    const std::string values
        = R"("title":"t","greeting":"g","firstName":"f","midName":"m","lastName":"l",)"
          R"("isPrimaryContact":false,"email":"","mainCellPhone":"1","cellPhone":"2",)"
          R"("mainPhone":"3","phone":"4","mainFax":"5","website":"w","fax":"6","vknTckn":"7")";
    const auto entity = readRecord<ContactInfo>("{" + values + R"(,"id":"c1","isDeleted":false})");
    EXPECT_EQ(written(entity),
              R"({"id":"c1","isDeleted":false,"title":"t","greeting":"g","firstName":"f",)"
              R"("midName":"m","lastName":"l","isPrimaryContact":false,"website":"w","email":"",)"
              R"("mainCellPhone":"1","cellPhone":"2","mainPhone":"3","phone":"4","mainFax":"5",)"
              R"("fax":"6","vknTckn":"7"})");

    const auto dto = readRecord<ContactInfoDto>(R"({"id":"c1",)" + values + "}");
    EXPECT_EQ(written(dto), "{" + values + R"(,"id":"c1"})")
        << "website between mainFax and fax, id last; false and the empty text are written";
}

TEST(ActContactRecords, RecordsOfOneLayoutStayDistinctKinds)
{
    static_assert(
        !std::equality_comparable_with<ActAddressCreateContactDto, ActAddressUpdateContactDto>);
    static_assert(!std::equality_comparable_with<ActContactUpdateDto, ContactInfoDto>);
    const std::string text = R"({"email":"a@b.c","addressId":"adr-1"})";
    EXPECT_EQ(written(readRecord<ActAddressCreateContactDto>(text)),
              written(readRecord<ActAddressUpdateContactDto>(text)));
    EXPECT_NE(readRecord<ActAddressCreateContactDto>(text).toString(),
              readRecord<ActAddressUpdateContactDto>(text).toString());
}

TEST(ActAddressRecords, AddressListAnswerRoundTrips)
{
    const std::string text
        = R"({"status":{"success":true,"message":"","code":"200"},"data":[)"
          R"({"type":10,"latitude":3.99334E1,"longitude":3.28597E1,"countryId":90,"cityId":6,)"
          R"("districtId":1231,"street":"Atatürk Blv.","buildingNumber":"101","floor":"3",)"
          R"("postalZone":"06680","isDisabled":false,"id":"adr-1","actId":"act-7",)"
          R"("countryName":"Türkiye","cityName":"Ankara","districtName":"Çankaya",)"
          R"("contactInfo":{"title":"contact","firstName":"Mehmet","lastName":"Demir",)"
          R"("isPrimaryContact":true,"mainCellPhone":"5051234567","cellPhone":"5051234567",)"
          R"("id":"con-1"}},)"
          R"({"type":20,"countryId":90,"cityId":35,"districtOther":"Alsancak",)"
          R"("note":"Depo girişi","isDisabled":true,"id":"adr-2","actId":"act-7"}]})";
    const auto answer = readRecord<ApiResultListOfActAddressDto>(text);
    ASSERT_TRUE(answer.data());
    ASSERT_EQ(answer.data()->size(), 2u);
    const ActAddressDto &invoiceAddress = answer.data()->at(0);
    EXPECT_EQ(invoiceAddress.type(), AddressTypes::Invoice);
    EXPECT_EQ(invoiceAddress.contactInfo()->firstName(), "Mehmet");
    EXPECT_EQ(answer.data()->at(1).type(), AddressTypes::Delivery);
    EXPECT_EQ(written(answer), text);
    EXPECT_EQ(readRecord<ApiResultListOfActAddressDto>(text), answer);
}

TEST(ActAddressRecords, IdFollowsTheAddressFields)
{
    const auto address = readRecord<ActAddressDto>(R"({"id":"a","note":"n","type":40})");
    EXPECT_EQ(address.type(), AddressTypes::Contact) << "an unknown kind reads as the last";
    EXPECT_EQ(written(address), R"({"type":30,"note":"n","id":"a"})");
}

TEST(ActBalanceRecords, AmountsReadAnyNumberAndTheNonFiniteTexts)
{
    const auto balance = readRecord<ActBalanceDto>(
        R"({"actName":null,"currencyId":978,"currencyCode":"EUR","debit":5,"credit":2.5,"rem":"NaN"})");
    EXPECT_EQ(balance.debit(), 5.0);
    EXPECT_FALSE(balance.actName());
    EXPECT_TRUE(std::isnan(*balance.rem()));
    EXPECT_EQ(written(balance),
              R"({"currencyId":978,"currencyCode":"EUR","debit":5E0,"credit":2.5E0,"rem":"NaN"})");
    EXPECT_THROW(readRecord<ActBalanceDto>(R"({"currencyId":"949"})"), DeserializationError);
    EXPECT_THROW(readRecord<ActBalanceDto>(R"({"currencyId":949.0})"), DeserializationError);
}

TEST(ActBalanceRecords, FilterWritesItsActIdsAsAnArray)
{
    MultipleActBalanceFilterDtoBuilder filter;
    filter.actIds().add("act-1").add("");
    filter.setCompanyPeriodId("per-2024");
    EXPECT_EQ(written(filter.build()), R"({"actIds":["act-1",""],"companyPeriodId":"per-2024"})");

    MultipleActBalanceFilterDtoBuilder empty;
    empty.actIds();
    EXPECT_EQ(written(empty.build()), R"({"actIds":[]})");
}

TEST(ActTransactionRecords, SourceKindsReadByNumberOrNameAndFallBackToTheLast)
{
    struct Case
    {
        const char *json;
        RootSources source;
    };
    const Case cases[] = {
        {"10", RootSources::PurchaseInvoice},       {"70", RootSources::StockEntryReceipt},
        {"110", RootSources::StockTransferReceipt}, {"130", RootSources::OutgoingDespatch},
        {"75", RootSources::OutgoingDespatch},      {"\"70\"", RootSources::OutgoingDespatch},
        {"\"TurnOver\"", RootSources::TurnOver},    {"\"turnOver\"", RootSources::OutgoingDespatch},
        {"true", RootSources::OutgoingDespatch},
    };
    for (const Case &c : cases) {
        const auto item
            = readRecord<ActTransItemDto>(std::string(R"({"rootSource":)") + c.json + "}");
        EXPECT_EQ(item.rootSource(), c.source) << c.json;
    }
    ActTransFilterDtoBuilder filter;
    filter.setActId("act-7").setCompanyPeriodId("per-1").setRootSource(
        RootSources::TurnOverReceipt);
    EXPECT_EQ(written(filter.build()),
              R"({"actId":"act-7","companyPeriodId":"per-1","rootSource":60})");
}

TEST(ActTransactionRecords, StatementKeepsItsEntriesAndTellsNoListFromAnEmptyOne)
{
    const std::string text
        = R"({"actId":"act-7","actName":"Demir Ltd.","companyPeriodId":"per-1","debit":1.5E2,)"
          R"("credit":0E0,"rem":1.5E2,"currencyId":949,"currencyCode":"TRY","items":[)"
          R"({"rootSource":20,"rootSourceName":"Satış Faturası","rootDocDate":"2024-03-01T00:00:00.000Z",)"
          R"("invoiceId":"inv-1","multiplier":-1E0,"amount":1.5E2,"currencyId":949,)"
          R"("currencyExchangeRate":1E0,"dueDate":"2024-03-31T00:00:00.000Z",)"
          R"("documentNo":"ABC2024000000001","balance":1.5E2},)"
          R"({"rootSource":40,"paymentReceiptId":"rec-1","multiplier":1E0,"amount":5E1,)"
          R"("balance":1E2}],"itemsCount":2,"itemsAmountTotal":2E2,"totalBalance":1E2})";
    const auto statement = readRecord<ActTransDto>(text);
    ASSERT_TRUE(statement.items());
    EXPECT_EQ(statement.items()->at(0).multiplier(), -1.0);
    EXPECT_EQ(statement.items()->at(1).rootSource(), RootSources::ProceedReceipt);
    EXPECT_EQ(written(statement), text);

    EXPECT_FALSE(readRecord<ActTransDto>(R"({"rem":0})").items());
    const auto empty = readRecord<ActTransDto>(R"({"items":[]})");
    ASSERT_TRUE(empty.items());
    EXPECT_TRUE(empty.items()->empty());
    EXPECT_NE(empty, readRecord<ActTransDto>("{}"));
    EXPECT_THROW(readRecord<ActTransDto>(R"({"debit":"12"})"), DeserializationError);
}
