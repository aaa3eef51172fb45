/*
 * Checks that the company records survive the way from JSON to a record and back. The large
 * companyJson sample goes through expectRoundTrip and is then read once more, so that values deep
 * in the graph can be checked through the getters. A table sends samples of the transfer records
 * through the same helper. The last three tests cover two types with one layout, values of the
 * wrong kind, which must throw DeserializationError, and the handling of UTC in dates. The tests
 * share only constant text, so they do not depend on their order.
 */
#include "tests/api/company/WireOrder.h"

#include "api/records/act/Act.h"
#include "api/records/company/ApiResultListOfCompanyPeriodDto.h"
#include "api/records/company/ApiResultListOfCompanyWithRolesDto.h"
#include "api/records/company/ApiResultPagedOfCompanyDocNoTemplateDto.h"
#include "api/records/company/ApiResultPagedOfCompanyVehicleDto.h"
#include "api/records/company/Company.h"
#include "api/records/company/CompanyAct.h"
#include "api/records/company/CompanyActAddDto.h"
#include "api/records/company/CompanyAddress.h"
#include "api/records/company/CompanyAddressContactCreateBaseDto.h"
#include "api/records/company/CompanyAddressContactUpdateBaseDto.h"
#include "api/records/company/CompanyAddressUpdateDto.h"
#include "api/records/company/CompanyAddressWithContactCreateDto.h"
#include "api/records/company/CompanyAppTableMetadata.h"
#include "api/records/company/CompanyBalanceDto.h"
#include "api/records/company/CompanyBalanceFilterDto.h"
#include "api/records/company/CompanyBranch.h"
#include "api/records/company/CompanyBranchAddress.h"
#include "api/records/company/CompanyCreateDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyDocNoTemplateHistory.h"
#include "api/records/company/CompanyDocNoTemplateUpdateDto.h"
#include "api/records/company/CompanyDto.h"
#include "api/records/company/CompanyImageDto.h"
#include "api/records/company/CompanyPeriod.h"
#include "api/records/company/CompanyPeriodUpdateDto.h"
#include "api/records/company/CompanyRole.h"
#include "api/records/company/CompanyRoleChangeDto.h"
#include "api/records/company/CompanyUpdateDto.h"
#include "api/records/company/CompanyVehicleDto.h"
#include "api/records/company/CompanyVehicleUpdateDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/company/DocTypeDocNoTemplateTypeMapModel.h"
#include "api/records/company/IdentityRole.h"
#include "api/records/company/TicketDto.h"
#include "api/records/framework/City.h"
#include "api/records/framework/Currency.h"
#include "api/records/stock/StockPriceType.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// A company as the backend stores it: audit fields, currency, two periods, templates with their
// history, an invoice and a contact address, an owner role, an act link, a branch with its own
// address, a registration request.
const char *const companyJson = R"({
  "id": "c1",
  "creationTime": "2024-01-05T08:30:00.000Z",
  "creatorId": "u1",
  "lastModificationTime": "2024-02-01T10:00:00.000Z",
  "lastModifierId": "u2",
  "isDeleted": false,
  "name": "Deniz Gıda Ltd. Şti.",
  "vknTckn": "1234567890",
  "mersisNo": "0123456789012345",
  "tradeRegisterNo": "45678",
  "companyEmail": "info@denizgida.com.tr",
  "companyPhone": "+902165550101",
  "contactName": "Ayşe",
  "contactSurname": "Yılmaz",
  "contactEmail": "ayse@denizgida.com.tr",
  "invoiceSvcProviderRegistrations": [
    {"id": "reg1", "companyId": "c1", "type": 1, "activations": [], "vknTckn": "1234567890",
     "isDisabled": false}
  ],
  "mainCurrencyId": 949,
  "mainCurrency": {"id": 949, "isDeleted": false, "name": "Türk Lirası", "code": "TRY",
                   "symbol": "₺", "decimalDigits": 2, "isActive": true},
  "periods": [
    {"id": "p2023", "creationTime": "2023-01-01T00:00:00.000Z", "isDeleted": false,
     "name": "2023", "openFrom": "2023-01-01T00:00:00.000Z", "openTo": "2023-12-31T23:59:59.000Z",
     "companyId": "c1", "mainCurrencyId": 949, "hasActiveImportJob": false},
    {"id": "p2024", "creationTime": "2024-01-01T00:00:00.000Z", "isDeleted": false,
     "name": "2024", "openFrom": "2024-01-01T00:00:00.000Z", "companyId": "c1",
     "mainCurrencyId": 949, "mainCurrency": {"id": 949, "code": "TRY"},
     "marketplaceOrdersImportJobId": "job-17", "hasActiveImportJob": true}
  ],
  "invoiceTemplates": [
    {"id": "t1", "isDeleted": false, "name": "E-Fatura", "companyId": "c1",
     "description": "Yurt içi satışlar", "docNoPrefix": "DGF", "docNoYear": 2024,
     "docNoCounter": 17, "invoiceItemNamePreference": 40, "type": 20,
     "docNoDisplayInfo": "DGF2024000000017", "isDefault": true}
  ],
  "companyDocNoTemplateHistories": [
    {"id": "h1", "creationTime": "2023-12-31T23:59:59.000Z", "companyDocNoTemplateId": "t1",
     "companyDocNoTemplate": {"id": "t1", "name": "E-Fatura"}, "companyId": "c1",
     "company": {"id": "c1", "name": "Deniz Gıda Ltd. Şti."}, "docNoPrefix": "DGF",
     "docNoYear": 2023, "docNoCounter": 412, "type": 20}
  ],
  "taxOfficeName": "Kadıköy",
  "addresses": [
    {"id": "a1", "isDeleted": false, "type": 10, "latitude": 40.98, "longitude": 29.03,
     "countryId": 90, "country": {"id": 90, "name": "Türkiye", "iso2": "TR"},
     "cityId": 34, "city": {"id": 34, "name": "İstanbul", "countryId": 90},
     "districtId": 1421, "district": {"id": 1421, "name": "Kadıköy", "cityId": 34},
     "districtOther": "Moda", "street": "Caferağa Mah. Moda Cd.", "buildingNumber": "12",
     "floor": "3", "postalZone": "34710", "contactInfoId": "ci1", "companyId": "c1",
     "isDisabled": false},
    {"id": "a2", "type": 30, "countryId": 90, "cityId": 34, "street": "Bahariye Cd. 5",
     "companyId": "c1", "isDisabled": true}
  ],
  "roles": [
    {"id": "cr1", "creationTime": "2024-01-05T08:30:00.000Z", "companyId": "c1",
     "userId": "u1", "user": {"id": "u1", "userName": "ayse", "email": "ayse@denizgida.com.tr"},
     "roleId": "role-owner", "role": {"id": "role-owner", "name": "Company_Owner"}}
  ],
  "stocks": [{"id": "s1", "name": "Zeytinyağı 1 L", "code": "ZY-1"}],
  "stockPriceTypes": [{"id": "spt-sale", "name": "Perakende"}, {"id": "spt-purchase", "name": "Alış"}],
  "mainStockPriceTypeForSalePriceId": "spt-sale",
  "mainStockPriceTypeForSalePrice": {"id": "spt-sale", "name": "Perakende"},
  "mainStockPriceTypeForPurchasePriceId": "spt-purchase",
  "mainStockPriceTypeForPurchasePrice": {"id": "spt-purchase", "name": "Alış"},
  "cashAccounts": [{"id": "kasa1", "generatedName": "Merkez Kasa"}],
  "banks": [{"id": "bank1", "companyId": "c1"}],
  "companyActs": [
    {"id": "ca1", "companyId": "c1", "actId": "act9", "act": {"id": "act9", "vknTckn": "9876543210"},
     "isInBlacklist": true, "blacklistReason": "Ödenmemiş fatura"}
  ],
  "branches": [
    {"id": "b1", "isDeleted": false, "name": "Ankara Şube", "companyId": "c1",
     "addresses": [{"id": "ba1", "type": 30, "countryId": 90, "cityId": 6,
                    "street": "Atatürk Blv. 101", "branchId": "b1",
                    "branch": {"id": "b1", "name": "Ankara Şube", "addresses": []}}]}
  ],
  "bankAccounts": [{"id": "ba-try", "generatedName": "Vadesiz TL", "companyId": "c1"}],
  "timeZoneOffset": 180,
  "useCompanyNameOnInvoice": true,
  "invoiceSvcProviderRegistrationTrans": [
    {"id": "tr1", "creationTime": "2024-01-06T09:00:00.000Z", "companyId": "c1", "status": 30}
  ],
  "partnerCode": "PRT-77",
  "invitationCode": "INV-3K9"
})";

} // namespace

TEST(CompanyRecords, CompanyEntityRoundTripsWithPeriodsAddressesAndBranches)
{
    // The round trip alone would miss a key that is read into the wrong field and written back
    // from it, since the two mistakes cancel out. The getter checks below close that gap for
    // single values in the nested records. A field added to Company takes part in the test only
    // once its key is in companyJson, at its declared place.
    expectRoundTrip<Company>(companyJson);

    const Company company = readRecord<Company>(companyJson);
    // ASSERT and not EXPECT: the lines below reach into the list, and EXPECT would let the test go
    // on to dereference a missing value. The size is asserted before at(1) for the same reason.
    ASSERT_TRUE(company.periods());
    ASSERT_EQ(company.periods()->size(), 2u);
    // Only the second period carries a nested mainCurrency; the first has just mainCurrencyId 949.
    // The id and the nested object are separate keys, and the round trip would fail if one were
    // filled in from the other.
    EXPECT_EQ(company.periods()->at(1).mainCurrency()->code(), "TRY");
    // p2024 has no openTo in the sample, while p2023 ends on 31 December, so a value here could
    // only come from a default or from the other period.
    EXPECT_FALSE(company.periods()->at(1).openTo()) << "an absent key stays absent";
    ASSERT_TRUE(company.addresses());
    // The wire has the number 10 for this member, and the round trip above expects the same 10
    // back.
    EXPECT_EQ(company.addresses()->at(0).type(), AddressTypes::Invoice);
    // a1 holds both cityId 34 and the city object; a2 has the id alone, so its city() has no value
    // to reach into.
    EXPECT_EQ(company.addresses()->at(0).city()->name(), "İstanbul");
    EXPECT_EQ(company.addresses()->at(1).isDisabled(), true);
    const auto &branchAddress = company.branches()->at(0).addresses()->at(0);
    // The address names its branch b1 by a nested object of its own, which has an empty addresses
    // list. That list ends the nesting, so the sample stays finite even though a branch holds
    // addresses and an address holds a branch.
    EXPECT_EQ(branchAddress.branch()->name(), "Ankara Şube");
    // A Company inside a Company: the history entry holds a short one with only id and name. The
    // type must therefore be able to contain itself through its lists, and the keys missing from
    // the inner one must stay absent when it is written back.
    EXPECT_EQ(company.companyDocNoTemplateHistories()->at(0).company()->name(),
              "Deniz Gıda Ltd. Şti.");
    EXPECT_EQ(company.roles()->at(0).role()->name(), "Company_Owner");
    // The sale price type is named Perakende in the sample, so a getter that returned the wrong
    // one of the pair would fail here.
    EXPECT_EQ(company.mainStockPriceTypeForPurchasePrice()->name(), "Alış");
    EXPECT_EQ(company.companyActs()->at(0).act()->vknTckn(), "9876543210");

    // Nothing may be read from or set on the builder before build() is called.
    // AddressConversionsTest.cpp shows for an address builder that a mere read is enough to make
    // build() return an equal record that is no longer the same one.
    CompanyBuilder unchanged = company.toBuilder();
    EXPECT_TRUE(unchanged.build().isSameAs(company))
        << "an untouched builder gives the record back";
}

// One full record of each kind, keys in the declared order: reading from that order and from the
// reverse one gives the same record, written back in the declared order.
TEST(CompanyRecords, TransferRecordsRoundTripInDeclaredOrder)
{
    struct Case
    {
        // Each instance of expectRoundTrip named below fits this one pointer type, so rows for
        // different records can share a table. The record type is fixed by the pointer, not by the
        // text.
        void (*check)(const std::string &);
        const char *json;
    };
    // Some rows hold values that are easily lost: docNotes is empty text, companyIds is an empty
    // list, cashAccountRem is 0.0 and isOverdue is 0, and they must come back as they are. In
    // TicketDto isOverdue and isAnswered are numbers, not flags. docNoTemplateType is a list in
    // spite of its singular name. A new field goes into the sample at its place in the declared
    // order, since a key put elsewhere would be written back in another position.
    const Case cases[] = {
        {&expectRoundTrip<CompanyDto>,
         R"({"ownerId":"u1","name":"Deniz Gıda","vknTckn":"1234567890","mersisNo":"0123",
             "tradeRegisterNo":"45678","mainCurrencyId":949,"taxOfficeName":"Kadıköy",
             "timeZoneOffset":180,"companyEmail":"info@denizgida.com.tr",
             "companyPhone":"+902165550101","contactName":"Ayşe","contactSurname":"Yılmaz",
             "contactEmail":"ayse@denizgida.com.tr","partnerCode":"PRT-77","id":"c1",
             "mainCurrencyName":"Türk Lirası","mainCurrencySymbol":"₺","mainCurrencyCode":"TRY",
             "useCompanyNameOnInvoice":false})"},
        {&expectRoundTrip<ApiResultListOfCompanyWithRolesDto>,
         R"({"status":{"success":true},"data":[
             {"ownerId":"u1","name":"Deniz Gıda","vknTckn":"1234567890","mersisNo":"0123",
              "tradeRegisterNo":"45678","mainCurrencyId":949,"taxOfficeName":"Kadıköy",
              "timeZoneOffset":180,"companyEmail":"info@denizgida.com.tr",
              "companyPhone":"+902165550101","contactName":"Ayşe","contactSurname":"Yılmaz",
              "contactEmail":"ayse@denizgida.com.tr","partnerCode":"PRT-77","id":"c1",
              "mainCurrencyName":"Türk Lirası","mainCurrencySymbol":"₺",
              "mainCurrencyCode":"TRY","useCompanyNameOnInvoice":true,
              "roles":[{"id":"cr1","companyId":"c1","companyName":"Deniz Gıda",
                        "roleId":"role-owner","roleName":"Company_Owner","roleType":10,
                        "userId":"u1","userFullName":"Ayşe Yılmaz",
                        "userEmail":"ayse@denizgida.com.tr"}]},
             {"name":"Kuzey Yapı","id":"c2"}]})"},
        {&expectRoundTrip<CompanyCreateDto>,
         R"({"name":"Kuzey Yapı","vknTckn":"98765432101","mainCurrencyId":949,
             "taxOfficeName":"Çankaya","companyEmail":"bilgi@kuzeyyapi.com","partnerCode":"P1",
             "invoiceTemplates":[{"docNoPrefix":"KYP","type":30,"name":"E-Arşiv"}],
             "createDefaultDocNoTemplates":true,
             "addresses":[
               {"address":{"type":10,"countryId":90,"cityId":6,"street":"Tunalı Hilmi Cd. 8",
                           "isDisabled":false},
                "contact":{"title":"contact","firstName":"Mert","isPrimaryContact":true}},
               {"address":{"type":30,"countryId":90,"cityId":6,"street":"Tunalı Hilmi Cd. 8",
                           "isDisabled":false},
                "contact":{"title":"contact","firstName":"Mert","isPrimaryContact":true}}]})"},
        {&expectRoundTrip<CompanyUpdateDto>,
         R"({"name":"Kuzey Yapı","vknTckn":"98765432101","timeZoneOffset":180,
             "partnerCode":"P1","id":"c2"})"},
        {&expectRoundTrip<CompanyBalanceDto>,
         R"({"companyPeriodId":"p2024","companyPeriodName":"2024","currencyId":949,
             "currencyCode":"TRY","currencyName":"Türk Lirası","currencySymbol":"₺",
             "filteredIncomingInvoicesTotal":12500.5,"filteredOutgoingInvoicesTotal":48000.0,
             "actDebit":3200.75,"actCredit":1500.0,"bankAccountRem":-0.01,
             "cashAccountRem":0.0,"accountRem":45700.25})"},
        {&expectRoundTrip<CompanyBalanceFilterDto>,
         R"({"companyPeriodId":"p2024","startDate":"2024-05-01T00:00:00.000Z",
             "endDate":"2024-05-31T23:59:59.000Z"})"},
        {&expectRoundTrip<CompanyImageDto>,
         R"({"companyId":"c1","type":20,"base64Content":"iVBORw0KGgo="})"},
        {&expectRoundTrip<CompanyAddressUpdateDto>,
         R"({"type":20,"latitude":39.92,"longitude":32.85,"countryId":90,"cityId":6,
             "districtId":55,"districtOther":"Kızılay","street":"Ziya Gökalp Cd.",
             "buildingNumber":"7","buildingName":"Ece Apt.","room":"4","floor":"2",
             "postalZone":"06420","note":"Depo girişi","isDisabled":false,"addressId":"a3",
             "companyId":"c1"})"},
        {&expectRoundTrip<CompanyAddressWithContactCreateDto>,
         R"({"companyId":"c1","address":{"type":30,"countryId":90,"cityId":34},
             "contact":{"title":"contact","firstName":"Ayşe","lastName":"Yılmaz",
                        "isPrimaryContact":true,"email":"ayse@denizgida.com.tr"}})"},
        {&expectRoundTrip<CompanyAddressContactUpdateBaseDto>,
         R"({"title":"contact","greeting":"Sayın","firstName":"Ayşe","midName":"Nur",
             "lastName":"Yılmaz","isPrimaryContact":true,"email":"ayse@denizgida.com.tr",
             "mainCellPhone":"+905321112233","cellPhone":"+905321112234",
             "mainPhone":"+902165550101","phone":"+902165550102","mainFax":"+902165550103",
             "website":"denizgida.com.tr","fax":"+902165550104","vknTckn":"12345678901",
             "companyId":"c1","addressId":"a1"})"},
        {&expectRoundTrip<ApiResultListOfCompanyPeriodDto>,
         R"({"status":{"success":true},"data":[
             {"id":"p2024","name":"2024","companyId":"c1","companyName":"Deniz Gıda",
              "mainCurrencyId":949,"mainCurrencyName":"Türk Lirası","mainCurrencySymbol":"₺",
              "mainCurrencyCode":"TRY","isActive":true,"hasActiveImportJob":false}]})"},
        {&expectRoundTrip<CompanyPeriodUpdateDto>,
         R"({"name":"2025","companyId":"c1","mainCurrencyId":949,
             "openFrom":"2025-01-01T00:00:00.000Z","openTo":"2025-12-31T23:59:59.000Z",
             "id":"p2025"})"},
        {&expectRoundTrip<ApiResultPagedOfCompanyDocNoTemplateDto>,
         R"({"items":[{"docNoPrefix":"DGF","type":20,"description":"Yurt içi","docNotes":"",
                       "name":"E-Fatura","companyId":"c1","id":"t1","typeName":"EFATURA",
                       "docNoYear":2024,"docNoCounter":17,"isDefault":true,
                       "relatedLastDocDate":"2024-05-30T00:00:00.000Z"}],
             "totalCount":1,"status":{"success":true}})"},
        {&expectRoundTrip<CompanyDocNoTemplateUpdateDto>,
         R"({"docNoPrefix":"ARS","type":30,"description":"E-arşiv","docNotes":"Teşekkürler",
             "name":"E-Arşiv","companyId":"c1","id":"t2"})"},
        {&expectRoundTrip<DocTypeDocNoTemplateTypeMapModel>,
         R"({"docType":{"id":1,"name":"Fatura"},
             "docNoTemplateType":[{"id":10,"name":"KAGITFATURA"},{"id":20,"name":"EFATURA"}]})"},
        {&expectRoundTrip<CompanyRoleChangeDto>,
         R"({"companyId":"c1","companyRoleId":"cr2","newRole":30,"notifyByEmail":false})"},
        {&expectRoundTrip<CompanyActAddDto>, R"({"id":"act9","companyIds":[]})"},
        {&expectRoundTrip<CompanyVehicleUpdateDto>,
         R"({"companyId":"c1","transportMeans":{"type":10,"identifier":"34ABC123",
             "name":"Kamyonet"},"id":"v1"})"},
        {&expectRoundTrip<ApiResultPagedOfCompanyVehicleDto>,
         R"({"items":[{"id":"v1","companyId":"c1","transportMeans":{"type":10,
             "identifier":"34ABC123","typeName":"Karayolu"}}],"totalCount":1,
             "status":{"success":true}})"},
        {&expectRoundTrip<CompanyAppTableMetadata>,
         R"({"companyId":"c1","appTableMetadataId":"tm1","tableMetadata":{"id":"tm1",
             "name":"Cari listesi","companyAppTableMetadatas":[{"companyId":"c1",
             "appTableMetadataId":"tm1"}]}})"},
        {&expectRoundTrip<TicketDto>,
         R"({"ticketId":5012,"number":88,"subject":"Fatura","title":"E-fatura gönderilemedi",
             "body":"Gönderimde hata alıyoruz.","isOverdue":0,"isAnswered":1,
             "created":"2024-05-02T10:45:00.000Z","updated":"2024-05-03T08:00:00.000Z",
             "statusDesc":"Yanıtlandı"})"},
    };
    // c.json is a plain character pointer; the call makes a std::string of it that lives only
    // until check returns.
    for (const Case &c : cases)
        c.check(c.json);
}

TEST(CompanyRecords, RecordsOfOneLayoutStayDistinctKindsWithTheSameWireForm)
{
    const std::string contact = R"({"firstName":"Ayşe","companyId":"c1","addressId":"a1"})";
    // The comparison is on the written text, which is what the two types have in common: the same
    // three keys in the same order.
    EXPECT_EQ(written(readRecord<CompanyAddressContactCreateBaseDto>(contact)),
              written(readRecord<CompanyAddressContactUpdateBaseDto>(contact)));
    // The names must stay apart. If one type became a mere alias of the other, both calls would
    // give one name and one of these two lines would fail, although the texts above would still
    // match.
    EXPECT_EQ(CompanyAddressContactCreateBaseDto::wireName(), "CompanyAddressContactCreateBaseDto");
    EXPECT_EQ(CompanyAddressContactUpdateBaseDto::wireName(), "CompanyAddressContactUpdateBaseDto");
}

TEST(CompanyRecords, ValuesOfTheWrongKindFailTheWholeRead)
{
    struct Case
    {
        const char *what;
        // The rows read different record types, so the calls are wrapped in functions without
        // arguments or result. Nothing is read while the table is built; the throw comes only when
        // the loop calls read inside EXPECT_THROW.
        std::function<void()> read;
    };
    // None of these values is bent to fit: "949" in quotes is not read as 949, true is not read as
    // 1 for isAnswered, an empty object is not read as an empty list of roles, and the comma in
    // "12,5" is not taken for a decimal point. This differs from the enums in CompanyEnumTest.cpp,
    // where an unknown number or name gives the last member and no error.
    const Case cases[] = {
        {"mainCurrencyId as text",
         [] {
             // The bad value sits in a record inside a list inside the result. The exception has
             // to leave all three, so the caller gets no half-filled list.
             readRecord<ApiResultListOfCompanyPeriodDto>(R"({"data":[{"mainCurrencyId":"949"}]})");
         }},
        {"nested company not an object",
         [] { readRecord<Company>(R"({"periods":[{"company":"c1"}]})"); }},
        {"isAnswered as a flag", [] { readRecord<TicketDto>(R"({"isAnswered":true})"); }},
        {"ticketId as text", [] { readRecord<TicketDto>(R"({"ticketId":"5012"})"); }},
        {"docNoCounter as text",
         [] { readRecord<CompanyDocNoTemplateDto>(R"({"docNoCounter":"17"})"); }},
        {"amount as other text", [] { readRecord<CompanyBalanceDto>(R"({"actDebit":"12,5"})"); }},
        {"roles as an object", [] { readRecord<CompanyWithRolesDto>(R"({"roles":{}})"); }},
    };
    // A missing exception and one of an unrelated type both fail the row, and EXPECT lets the loop
    // go on to the next one.
    for (const Case &c : cases)
        EXPECT_THROW(c.read(), DeserializationError) << c.what;
}

TEST(CompanyRecords, DateTimesAreReadAsUtcAndWrittenOnlyFromUtc)
{
    // The three hours of the offset are taken off: 13:45 at +03:00 becomes 10:45 UTC. The text
    // comes back with milliseconds and a Z in place of the offset it was sent with, which is why
    // the expected text is spelled out here and differs from the input.
    const auto ticket = readRecord<TicketDto>(R"({"created":"2024-05-02T13:45:00+03:00"})");
    EXPECT_EQ(written(ticket), R"({"created":"2024-05-02T10:45:00.000Z"})");

    CompanyBalanceFilterDtoBuilder filter;
    // The second argument, false, marks the time as not UTC. The setter has to accept it, because
    // this line is outside the check below and a throw here would fail the test.
    filter.setCompanyPeriodId("p2024").setStartDate(DateTime::fromMicrosecondsSinceEpoch(0, false));
    // The check covers build() and written together, so it leaves open which of them throws and
    // with what type. A quiet conversion to UTC would fail it.
    EXPECT_ANY_THROW(written(filter.build())) << "a local start date is never sent";
}
