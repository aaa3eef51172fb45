#include "tests/api/TestJson.h"

#include "api/records/act/Act.h"
#include "api/records/act/ActAddress.h"
#include "api/records/act/ActBalance.h"
#include "api/records/act/ActContact.h"
#include "api/records/act/ContactInfo.h"
#include "api/records/act/TaxPayerAddressModel.h"
#include "api/records/act/TaxPayerModel.h"
#include "api/records/framework/Currency.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// An act as the backend nests it: its addresses with their contacts, its own contacts and its
// balances, one of which holds the act again.
const char *const kAct
    = R"({"id":"act-7","creationTime":"2023-11-02T10:15:00.000Z","creatorId":"usr-1",)"
      R"("isDeleted":false,"type":30,"vknTckn":"1234567890","title":"Demir Yapı Ltd. Şti.",)"
      R"("companyId":"cmp-1","countryId":90,"country":{"id":90,"name":"Türkiye"},"cityId":6,)"
      R"("city":{"id":6,"name":"Ankara"},"actFullAddress":"Atatürk Blv. 101 Çankaya / Ankara",)"
      R"("legalName":"Demir Yapı Ltd. Şti.","taxOfficeName":"Çankaya",)"
      R"("sendEmailAfterIntegration":true,"sendInvoiceEmail":"fatura@demir.example",)"
      R"("isCommunityCompany":false,"isAbroadCustomer":false,"mainCurrencyId":949,)"
      R"("hasPublicLink":false,"useActLegalName":true,)"
      R"("mainCurrency":{"id":949,"name":"Türk Lirası","code":"TRY","decimalDigits":2},)"
      R"("actBalances":[{"id":"bal-1","actId":"act-7","act":{"id":"act-7","type":30},)"
      R"("companyPeriodId":"per-2024","currencyId":949,"currency":{"id":949,"code":"TRY"},)"
      R"("debit":1.5E3,"credit":2.5E2,"rem":1.25E3}],)"
      R"("contacts":[{"id":"con-1","isDeleted":false,"title":"contact","firstName":"Mehmet",)"
      R"("lastName":"Demir","isPrimaryContact":true,"website":"https://demir.example",)"
      R"("email":"mehmet@demir.example","mainCellPhone":"5051234567","cellPhone":"5051234567",)"
      R"("actId":"act-7"}],)"
      R"("addresses":[{"id":"adr-1","isDeleted":false,"type":10,"countryId":90,"cityId":6,)"
      R"("districtId":1231,"district":{"id":1231,"name":"Çankaya","cityId":6},)"
      R"("street":"Atatürk Blv.","buildingNumber":"101","postalZone":"06680",)"
      R"("contactInfoId":"ci-1","contactInfo":{"id":"ci-1","firstName":"Ayşe",)"
      R"("isPrimaryContact":false,"website":"https://demir.example","email":"ayse@demir.example"},)"
      R"("actId":"act-7","isDisabled":false},)"
      R"({"id":"adr-2","type":20,"countryId":90,"cityId":35,"districtOther":"Alsancak",)"
      R"("note":"Depo","actId":"act-7","isDisabled":false}],)"
      R"("scenario":20,"isLocked":false,"isDisabled":false})";

} // namespace

TEST(ActEntities, ActWithAddressesContactsAndBalancesRoundTrips)
{
    const Act act = readRecord<Act>(kAct);
    EXPECT_EQ(act.type(), ActTypes::CustomerAndSupplier);
    EXPECT_EQ(act.scenario(), InvoiceScenarios::Ticari);
    ASSERT_EQ(act.addresses()->size(), 2u);
    EXPECT_EQ(act.addresses()->at(0).contactInfo()->firstName(), "Ayşe");
    EXPECT_EQ(act.addresses()->at(1).type(), AddressTypes::Delivery);
    EXPECT_EQ(act.contacts()->at(0).website(), "https://demir.example");
    EXPECT_EQ(act.actBalances()->at(0).act()->id(), "act-7");
    EXPECT_EQ(act.mainCurrency()->code(), "TRY");
    EXPECT_EQ(written(act), kAct);
    EXPECT_EQ(readRecord<Act>(kAct), act);
    EXPECT_EQ(readRecord<Act>(kAct).hashCode(), act.hashCode());
}

TEST(ActEntities, NestingGoesAsDeepAsTheJson)
{
    const std::string text
        = R"({"id":"con-1","actId":"act-7","act":{"id":"act-7","contacts":[{"id":"con-2",)"
          R"("act":{"id":"act-7","contacts":[]}}]}})";
    const ActContact contact = readRecord<ActContact>(text);
    EXPECT_TRUE(contact.act()->contacts()->at(0).act()->contacts()->empty());
    EXPECT_EQ(written(contact), text);

    const auto changedInside = readRecord<ActAddress>(R"({"id":"a","act":{"title":"B"}})");
    EXPECT_NE(readRecord<ActAddress>(R"({"id":"a","act":{"title":"A"}})"), changedInside);
}

TEST(ActEntities, KeysFollowTheDeclaredOrderAndNullsReadAsAbsent)
{
    EXPECT_EQ(written(readRecord<Act>(R"({"name":"Ali","type":10,"vknTckn":"11111111111"})")),
              R"({"type":10,"vknTckn":"11111111111","name":"Ali"})");
    EXPECT_EQ(written(readRecord<ActBalance>(
                  R"({"companyPeriodId":"p","act":{"id":"a"},"actId":"a","id":null})")),
              R"({"actId":"a","act":{"id":"a"},"companyPeriodId":"p"})");

    const auto empty = readRecord<Act>(R"({"actBalances":[]})");
    EXPECT_EQ(written(empty), R"({"actBalances":[]})");
    EXPECT_FALSE(readRecord<Act>("{}").actBalances());
    EXPECT_THROW(readRecord<Act>(R"({"mainCurrencyId":"949"})"), DeserializationError);
    EXPECT_EQ(readRecord<Act>(R"({"mainCurrencyId":949})").mainCurrencyId(), 949);
}

TEST(TaxPayerLookup, AnswerKeepsTextsAsSentAndItsAddressesInOrder)
{
    const std::string text
        = R"({"taxId":"1234567890","name":"Ali","surname":"Kaya","taxOfficeName":"Kadıköy",)"
          R"("isActive":"true","naceDefinition":[{"activityName":"Yazılım","activityCode":"62.01"}],)"
          R"("taxPayerAddress":[{"city":"İstanbul","district":"Kadıköy","street":"Bahariye Cd.",)"
          R"("doorNumber":"12"},{"city":"Ankara"}],"startDateOfWork":"01.02.2015",)"
          R"("identityTitle":"ALİ KAYA"})";
    const auto payer = readRecord<TaxPayerModel>(text);
    EXPECT_EQ(payer.isActive(), "true");
    EXPECT_EQ(payer.taxPayerAddress()->at(1).city(), "Ankara");
    EXPECT_EQ(written(payer), text);
    EXPECT_FALSE(readRecord<TaxPayerModel>("{}").taxPayerAddress());
    EXPECT_THROW(readRecord<TaxPayerModel>(R"({"isActive":true})"), DeserializationError);
    EXPECT_THROW(readRecord<TaxPayerModel>(R"({"taxPayerAddress":[{"doorNumber":12}]})"),
                 DeserializationError);
}
