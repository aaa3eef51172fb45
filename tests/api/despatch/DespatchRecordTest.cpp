/*
 * Checks the JSON form of the despatch records in both directions. readRecord turns text into a
 * typed record and written turns a record back into text, which is compared character by character
 * with the expected string. The builder tests fill records through setters and nested accessors,
 * so their expected text also fixes which fields appear and in which order. The reading tests
 * cover nulls, unknown keys, enum values outside the known set and wrong JSON kinds. Each test
 * builds its own records, so none depends on another having run first.
 */
#include "tests/api/TestJson.h"

#include "api/records/despatch/ApiResultPagedOfDespatchDto.h"
#include "api/records/despatch/DespatchDeliveryAddressUpdateDto.h"
#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchItemCreateDto.h"
#include "api/records/despatch/DespatchItemDto.h"
#include "api/records/despatch/DespatchPartyCreateDto.h"
#include "api/records/despatch/DespatchPartyUpdateDto.h"
#include "api/records/despatch/DespatchShipmentStageCreateDto.h"
#include "api/records/despatch/DespatchShipmentStageDriverDto.h"
#include "api/records/despatch/DespatchShipmentStageUpdateDto.h"
#include "api/records/despatch/DespatchStatuses.h"
#include "api/records/despatch/DespatchSvcRegistrationRequestDto.h"
#include "api/records/despatch/DespatchTransportEquipmentUpdateDto.h"
#include "api/records/despatch/OutgoingDespatchCreateDto.h"
#include "api/records/despatch/OutgoingDespatchUpdateDto.h"
#include "api/records/despatch/TransportMeansDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/DespatchDeliveryAddressCreateDto.h"
#include "api/records/invoice/OtvTaxCodes.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/FormatError.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The text as the writers spell it: the same keys in the same order, numbers re-spelt.
// A new outgoing despatch as the form posts it: delivery address with its contact, the two
// parties, a document reference, a trailer plate and one stage with two drivers.
const std::string kOutgoingDraft = R"({
  "companyPeriodId": "p-2024",
  "scenario": 10,
  "type": 10,
  "templateId": "tpl-irs",
  "issueDate": "2024-03-01T07:00:00.000Z",
  "actualDespatchDate": "2024-03-01T09:30:00.000Z",
  "carrierId": "act-carrier",
  "description": "Kırılacak eşya",
  "currencyId": 949,
  "currencyExchangeRate": 1.0,
  "receiverPkAlias": "urn:mail:defaultpk@alici.com.tr",
  "companyAddressId": "addr-1",
  "deliveryAddressCreateDto": {
    "address": {"type": 20, "countryId": 1, "cityId": 6, "districtId": 1130,
                "street": "Atatürk Blv.", "buildingNumber": "12", "isDisabled": false},
    "contact": {"firstName": "Ayşe", "lastName": "Yılmaz", "isPrimaryContact": true,
                "mainCellPhone": "+905321112233"}
  },
  "despatchPartyCreateDtos": [
    {"type": 10, "actId": "act-buyer", "actVknTckn": "1234567890", "actName": "Alıcı A.Ş.",
     "countryId": 1, "cityId": 6, "districtOther": "Ostim", "phone": "03121112233"},
    {"type": 30, "actVknTckn": "9876543210", "actName": "Satıcı Ltd.", "countryId": 1,
     "cityId": 34, "email": "satis@satici.com.tr"}
  ],
  "docRefCreateDtos": [{"type": 10, "issueDate": "2024-02-28T00:00:00.000Z", "docNo": "SIP-77"}],
  "transportEquipmentCreateDtos": [{"type": 10, "value": "06 DEF 456"}],
  "shipmentStageCreateDtos": [
    {"transportMeans": {"type": 10, "identifier": "06 ABC 123", "name": "Kamyon"},
     "drivers": [{"firstName": "Mehmet", "lastName": "Kaya", "vknTckn": "11111111110"},
                 {"title": "Şoför", "firstName": "Ali", "lastName": "Demir"}]}
  ]
})";

} // namespace

TEST(DespatchRecords, OutgoingDraftRoundTripsWithItsNestedParts)
{
    // The fixture is laid out with line breaks and spells the exchange rate 1.0, while the writer
    // emits no spaces and would spell it 1E0. That is why the expected side goes through compact()
    // before the comparison.
    const auto draft = readRecord<OutgoingDespatchCreateDto>(kOutgoingDraft);
    EXPECT_EQ(written(draft), compact(kOutgoingDraft));

    EXPECT_EQ(draft.scenario(), DespatchScenarios::Temel);
    EXPECT_EQ(draft.issueDate(), DateTime::utc(2024, 3, 1, 7, 0, 0));
    // The assertion ends the test here if the block is absent, so the dereference on the next line
    // is not reached with nothing behind it.
    ASSERT_TRUE(draft.deliveryAddressCreateDto());
    EXPECT_EQ(draft.deliveryAddressCreateDto()->contact()->firstName(), "Ayşe");
    ASSERT_EQ(draft.despatchPartyCreateDtos()->size(), 2u);
    EXPECT_EQ(draft.despatchPartyCreateDtos()->at(1).type(), DespatchPartyTypes::SellerSupplier);
    // The second party in the draft has no districtId key, and the getter reports that as absent
    // rather than as zero.
    EXPECT_FALSE(draft.despatchPartyCreateDtos()->at(1).districtId());
    const auto &stage = draft.shipmentStageCreateDtos()->at(0);
    EXPECT_EQ(stage.transportMeans()->type(), TransportMeansTypes::Road);
    ASSERT_EQ(stage.drivers()->size(), 2u);
    EXPECT_EQ(stage.drivers()->at(1).firstName(), "Ali") << "drivers keep their order";
    EXPECT_FALSE(draft.originalDespatchId());

    // A second read of the same text gives a separate object, so equality and the hash must follow
    // from the field values and not from object identity.
    EXPECT_EQ(readRecord<OutgoingDespatchCreateDto>(kOutgoingDraft), draft);
    EXPECT_EQ(readRecord<OutgoingDespatchCreateDto>(kOutgoingDraft).hashCode(), draft.hashCode());
}

TEST(DespatchRecords, DraftBuiltByTheFormWritesOnlyWhatWasTouched)
{
    // The setters and accessors are called in a different order from the expected text: the
    // parties are touched before the delivery address but are written after it. Key order
    // therefore belongs to the record, and a reordered setter call does not change the output.
    OutgoingDespatchCreateDtoBuilder builder;
    builder.setCompanyPeriodId("p-2024").setScenario(DespatchScenarios::Temel);
    // Calling the list accessor is enough to create the list, even though nothing is added and the
    // result is not used. Code that only wants to look at a builder's list would therefore change
    // what is sent.
    builder.despatchPartyCreateDtos();
    // Each accessor in the chain creates its own block, so this one line yields both the delivery
    // address object and the empty address object inside it.
    builder.deliveryAddressCreateDto().address();
    EXPECT_EQ(written(builder.build()),
              R"({"companyPeriodId":"p-2024","scenario":10,)"
              R"("deliveryAddressCreateDto":{"address":{}},"despatchPartyCreateDtos":[]})")
        << "a touched list is an empty array, a touched block an empty object, the rest absent";

    // The builder can be built again after an earlier build() and keeps what it holds. toBuilder()
    // then starts a copy from the finished record, which leaves withEmptyParties unchanged for the
    // comparison.
    const auto withEmptyParties = builder.build();
    auto withoutParties = withEmptyParties.toBuilder();
    // Passing nullopt takes the list out again, which is how a touched field goes back to being
    // absent.
    withoutParties.setDespatchPartyCreateDtos(std::nullopt);
    EXPECT_NE(withoutParties.build(), withEmptyParties) << "an absent list is not an empty one";

    DespatchShipmentStageCreateDtoBuilder stage;
    // transportMeans() hands back the nested builder, so the chained setters act on it and not on
    // the stage. The finished stage picks the values up when it is built.
    stage.transportMeans().setType(TransportMeansTypes::Rail).setName("Yük treni");
    EXPECT_EQ(written(stage.build()), R"({"transportMeans":{"type":30,"name":"Yük treni"}})");
}

TEST(DespatchRecords, UpdateRecordsPlaceTheirIdsAsTheBackendExpects)
{
    // The ids are set in the reverse of their written order throughout this test. For example, the
    // party gets despatchId, id and email, and writes email, id and despatchId.
    OutgoingDespatchUpdateDtoBuilder header;
    header.setReceiverPkAlias("pk").setCompanyPeriodId("p").setId("d1");
    header.deliveryAddressUpdateDto().setDespatchId("d1").setId("a1");

    DespatchPartyUpdateDtoBuilder party;
    party.setDespatchId("d1").setId("pt1").setEmail("a@b.com");

    DespatchShipmentStageUpdateDtoBuilder stage;
    stage.setId("s1").setDespatchId("d1");
    // The driver list takes finished records, so the driver is built before it is added, unlike
    // the delivery address above, which is filled in place.
    stage.drivers().add(DespatchShipmentStageDriverDtoBuilder().setLastName("Kaya").build());

    DespatchTransportEquipmentUpdateDtoBuilder equipment;
    equipment.setDespatchId("d1").setId("e1").setValue("06 DEF 456");

    EXPECT_EQ(written(header.build()),
              R"({"companyPeriodId":"p","receiverPkAlias":"pk","id":"d1",)"
              R"("deliveryAddressUpdateDto":{"id":"a1","despatchId":"d1"}})");
    EXPECT_EQ(written(party.build()), R"({"email":"a@b.com","id":"pt1","despatchId":"d1"})");
    // The stage is the odd one out: it writes despatchId before id, while the delivery address,
    // the party and the equipment write id first. Sharing one key order among these records would
    // break this line or the others.
    EXPECT_EQ(written(stage.build()),
              R"({"drivers":[{"lastName":"Kaya"}],"despatchId":"d1","id":"s1"})");
    EXPECT_EQ(written(equipment.build()), R"({"value":"06 DEF 456","id":"e1","despatchId":"d1"})");
}

TEST(DespatchRecords, ListRowKeepsItsFiftyOneKeysInWireOrder)
{
    // The numbers here are in ordinary notation, such as 32.1575, and the description is an empty
    // string. Both must survive the round trip, the empty string as a present value.
    const std::string row = R"({
      "id": "d1", "ettn": "5f0c1a2e-0000-4000-8000-000000000001", "envelopeUUID": "env-1",
      "direction": 20, "scenario": 10, "type": 10, "docNo": "IRS2024000000012", "orderNo": 12,
      "year": 2024, "templateId": "tpl", "companyPeriodId": "p", "issueDate":
      "2024-03-01T07:00:00.000Z", "actualDespatchDate": "2024-03-01T09:30:00.000Z", "createdOn":
      "2024-03-01T06:59:12.345Z", "description": "", "receiverPkAlias": "pk", "senderGbAlias":
      "gb", "companyAddressId": "ca", "companyContactAddressId": "cc", "carrierId": "car",
      "deliveryAddressId": "da", "invoiceSvcProviderRegistrationId": "reg", "currencyId": 840,
      "currencyExchangeRate": 32.1575, "remTotal": 0.0, "totalPriceSum": 1000.0,
      "discountPriceSum": 50.0, "vatPriceSum": 190.0, "otvPriceSum": 0.0, "taxTotal": 190.0,
      "subTotalPrice": 950.0, "total": 1140.0, "totalTaxesIncluded": 1140.0,
      "totalTaxesExcluded": 950.0, "insurancePrice": 0.0, "shippingPrice": 25.5,
      "netTotalSum": 950.0, "tevkifatPriceSum": 0.0, "status": 21, "categoryName": "Satış",
      "scenarioName": "Temel", "typeName": "Sevk", "currencyName": "ABD Doları",
      "currencyCode": "USD", "currencySymbol": "$", "hasPublicLink": false,
      "correlatedInvoiceIds": ["inv-1", "inv-2"], "actName": "Alıcı A.Ş.", "actVknTckn":
      "1234567890", "rejectReason": "Eksik ürün", "receiptAdviceStatus": 40})";
    const auto dto = readRecord<DespatchDto>(row);
    // This guards the fixture itself. If a field is added to the row or dropped from it, the count
    // stops matching and shows that the round trip below no longer covers the expected set of
    // keys.
    EXPECT_EQ(json(row).as_object().size(), 51u) << "every key of the row is set";
    EXPECT_EQ(written(dto), compact(row));

    // The parsed value has to be a named variable because object below is a reference into it.
    const boost::json::value parsed = json(row);
    boost::json::object reversed;
    const auto &object = parsed.as_object();
    // The loop walks backwards, stepping before it reads because end() refers to no element. A
    // boost::json object keeps insertion order, so reversed starts with receiptAdviceStatus and
    // ends with id.
    for (auto it = object.end(); it != object.begin();) {
        --it;
        reversed.emplace(it->key(), it->value());
    }
    // This read starts from an already parsed object and goes straight to the serializers, since
    // passing through text is not needed to test the order of incoming keys.
    const auto fromReversed
        = *serializers().readValue<DespatchDto>(reversed, DespatchDto::fullType());
    EXPECT_EQ(fromReversed, dto);
    EXPECT_EQ(written(fromReversed), compact(row)) << "written in declared order, whatever came in";

    EXPECT_EQ(dto.status(), DespatchStatuses::Saved);
    EXPECT_EQ(dto.receiptAdviceStatus(), ReceiptAdviceStatuses::WaitingImport);

    auto swapped = dto.toBuilder();
    // The two entries trade places, so the list holds the same ids as before and differs in
    // nothing but their order.
    swapped.correlatedInvoiceIds().set(0, "inv-2").set(1, "inv-1");
    EXPECT_NE(swapped.build(), dto) << "lists compare in order";
}

TEST(DespatchRecords, PagedListReadsRowsAndDropsNulls)
{
    // The first row mixes a null status with a key the record does not know. Neither causes an
    // error and neither is kept, so the row writes back as its id alone.
    const auto page = readRecord<ApiResultPagedOfDespatchDto>(
        R"({"items":[{"id":"d1","status":null,"unknownKey":1},{"id":"d2","status":-100}],)"
        R"("totalCount":2,"status":{"success":true}})");
    ASSERT_EQ(page.items()->size(), 2u);
    EXPECT_EQ(written(page.items()->at(0)), R"({"id":"d1"})");
    EXPECT_EQ(page.items()->at(1).status(), DespatchStatuses::Cancelled);
    EXPECT_EQ(page.totalCount(), 2);
}

TEST(DespatchRecords, EnumsReadUnknownValuesAsTheirLastMember)
{
    struct Case
    {
        // The raw JSON for the status value, quotes included where the value is a string, so it
        // can be pasted into the document as it stands.
        const char *json;
        DespatchStatuses status;
    };
    // Numbers match by value and strings by exact member name. So 21 and "Saved" both give Saved,
    // while 25 has no member, "saved" differs in case and "10" is a string that names no member;
    // these three fall back to Cancelled.
    const Case statuses[] = {
        {"30", DespatchStatuses::WaitingConfirmation}, {"21", DespatchStatuses::Saved},
        {"25", DespatchStatuses::Cancelled},           {"-100", DespatchStatuses::Cancelled},
        {"\"Saved\"", DespatchStatuses::Saved},        {"\"saved\"", DespatchStatuses::Cancelled},
        {"\"10\"", DespatchStatuses::Cancelled},       {"null", DespatchStatuses::Cancelled}};
    for (const Case &c : statuses) {
        const auto dto
            = readRecord<DespatchDto>(std::string(R"({"id":"d","status":)") + c.json + "}");
        // The status listed for the null row is a filler and is not compared, because a null field
        // never reaches the enum fallback.
        if (std::string(c.json) == "null")
            EXPECT_FALSE(dto.status()) << "a null status is absent, not a member";
        else
            EXPECT_EQ(dto.status(), c.status) << c.json;
    }

    // The fallback is a different member for each enum, so appending a member to one of them
    // changes what unknown input turns into.
    const auto other = readRecord<DespatchDto>(R"({"direction":0,"scenario":99,"type":0})");
    EXPECT_EQ(other.direction(), DespatchDirection::Outgoing);
    EXPECT_EQ(other.scenario(), DespatchScenarios::Paper);
    EXPECT_EQ(other.type(), DespatchTypes::Matbu);
    EXPECT_EQ(readRecord<DespatchTransportEquipmentUpdateDto>(R"({"type":99})").type(),
              DespatchTransportEquipmentTypes::TrailerPlate);
    EXPECT_EQ(readRecord<DespatchPartyCreateDto>(R"({"type":50})").type(),
              DespatchPartyTypes::OriginatorCustomer);
    EXPECT_EQ(readRecord<TransportMeansDto>(R"({"type":50})").type(),
              TransportMeansTypes::Maritime);

    // Zero has a member of its own in this enum, in contrast to the zeros for direction and type
    // above, which fall back.
    const auto request = readRecord<DespatchSvcRegistrationRequestDto>(R"({"status":0})");
    EXPECT_EQ(request.status(), DespatchSvcRegistrationStatuses::RegistrationRequestReceived);
    EXPECT_EQ(written(request), R"({"status":0})") << "a zero member is a value and is written";
    EXPECT_EQ(enumMemberName(DespatchStatuses::Cancelled), "Cancelled");
    // Reading an unknown number loses it: a status of 25 reads as Cancelled and would be written
    // as -100.
    EXPECT_EQ(serializers().writeValue(DespatchStatuses::Cancelled, FullType("DespatchStatuses")),
              -100);
}

TEST(DespatchRecords, ItemLinesKeepRatesAsFractionsAndIdsWhereTheyBelong)
{
    DespatchItemCreateDtoBuilder line;
    // Whole numbers passed to real fields come out in exponent form, so the price 10 is written as
    // 1E1 and the quantity 1 as 1E0.
    line.setUnitPrice(10).setQuantity(1).setName("Vida M8").setDespatchId("d1");
    EXPECT_EQ(written(line.build()),
              R"({"despatchId":"d1","name":"Vida M8","quantity":1E0,"unitPrice":1E1})");

    // The rate of twenty per cent travels as 0.2 and is written as 2E-1, not as 20. The tax code 0
    // is the member None and is written back, whereas receivedQuantity was not in the text and
    // stays absent.
    const auto item = readRecord<DespatchItemDto>(
        R"({"despatchId":"d1","quantity":3,"vatPercent":0.2,"otvTaxCode":0,"id":"i1",)"
        R"("isVatIncluded":false})");
    EXPECT_EQ(item.quantity(), 3.0) << "an integer reads as the real";
    EXPECT_EQ(item.otvTaxCode(), OtvTaxCodes::None);
    EXPECT_FALSE(item.receivedQuantity());
    EXPECT_EQ(written(item),
              R"({"despatchId":"d1","quantity":3E0,"vatPercent":2E-1,"otvTaxCode":0,"id":"i1",)"
              R"("isVatIncluded":false})");
}

TEST(DespatchRecords, AWrongJsonTypeAnywhereFailsTheWholeRead)
{
    // Each text has one value of the wrong kind: a string for an integer, a string for a real, an
    // object where a list belongs, and a fraction for an integer. The last two sit inside nested
    // records, and the failure still reaches the outer read.
    const char *const cases[] = {
        R"({"currencyId":"949"})",
        R"({"currencyExchangeRate":"1,0"})",
        R"({"shipmentStageCreateDtos":[{"drivers":{"firstName":"Ali"}}]})",
        R"({"deliveryAddressCreateDto":{"address":{"cityId":6.5}}})",
    };
    for (const char *text : cases)
        EXPECT_THROW(readRecord<OutgoingDespatchCreateDto>(text), DeserializationError) << text;
    // Here the JSON kind is right, a string, and only its content cannot be read as a date-time.
    // That is reported as FormatError.
    EXPECT_THROW(readRecord<OutgoingDespatchCreateDto>(R"({"issueDate":"01.03.2024"})"),
                 FormatError)
        << "an unreadable date-time text";
}
