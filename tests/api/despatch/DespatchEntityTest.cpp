/*
 * Checks the despatch entity as a whole graph of parties, items, stages, drivers and references.
 * One stored sample is read, written back and inspected through getters, then changed through
 * builders to see which differences equality notices. Parts that name their despatch hold a nested
 * copy with just an id, so the graph is a tree and not a cycle. The tests share the constant
 * sample and each reads its own record from it.
 */
#include "tests/api/TestJson.h"

#include "api/records/company/CompanyDocNoTemplate.h"
#include "api/records/company/DocItemNamePreferences.h"
#include "api/records/despatch/Despatch.h"
#include "api/records/despatch/DespatchDocRef.h"
#include "api/records/despatch/DespatchItem.h"
#include "api/records/despatch/DespatchItemInvoiceItemRef.h"
#include "api/records/despatch/DespatchParty.h"
#include "api/records/despatch/DespatchShipmentStage.h"
#include "api/records/despatch/DespatchShipmentStageDriver.h"
#include "api/records/invoice/Invoice.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The backend's stored despatch: its parts name it again as nested copies.
const std::string kStored = R"({
  "id": "d1", "creationTime": "2024-03-01T06:59:12.000Z", "isDeleted": false,
  "ettn": "5f0c1a2e-0000-4000-8000-000000000001", "receiptAdviceStatus": 40,
  "direction": 20, "scenario": 10, "type": 10, "despatchItemNamePreference": 40,
  "docNo": "IRS2024000000012", "orderNo": 12, "year": 2024,
  "template": {"id": "tpl", "name": "IRS"}, "companyPeriodId": "p",
  "issueDate": "2024-03-01T07:00:00.000Z", "createdOn": "2024-03-01T06:59:12.000Z",
  "description": "Kırılacak eşya", "status": 40, "previousStatus": 21,
  "actVknTckn": "1234567890", "actName": "Alıcı A.Ş.", "carrierId": "car",
  "deliveryAddressId": "da",
  "deliveryAddress": {"id": "da", "type": 20, "countryId": 1, "cityId": 6,
                      "contactInfo": {"id": "ci", "firstName": "Ayşe"}},
  "parties": [
    {"id": "pt1", "type": 10, "despatchId": "d1", "despatch": {"id": "d1"}, "countryId": 1,
     "cityId": 6, "email": "alici@alici.com.tr"},
    {"id": "pt2", "type": 30, "despatchId": "d1", "countryId": 1, "cityId": 34}
  ],
  "docRefs": [{"id": "r1", "type": 10, "despatchId": "d1", "docNo": "SIP-77"}],
  "transportEquipments": [{"id": "e1", "despatchId": "d1",
                           "transportEquipment": {"type": 10, "value": "06 DEF 456"}}],
  "shipmentStages": [
    {"id": "s1", "despatchId": "d1", "transportMeans": {"type": 10, "identifier": "06 ABC 123"},
     "drivers": [{"id": "dr1", "despatchShipmentStageId": "s1", "firstName": "Mehmet"},
                 {"id": "dr2", "despatchShipmentStageId": "s1", "firstName": "Ali"}]}
  ],
  "currencyId": 949, "currency": {"id": 949, "code": "TRY"}, "currencyExchangeRate": 1.0,
  "totalPriceSum": 1000.0, "total": 1200.0, "tevkifatPriceSum": 0.0, "isRejected": false,
  "hasPublicLink": true,
  "items": [
    {"id": "i1", "despatchId": "d1", "despatch": {"id": "d1"}, "name": "Vida M8",
     "measureUnitId": "mu", "lineReference": "1", "quantity": 100.0, "unitPrice": 10.0,
     "discountPrice": 0.0, "isVatIncluded": false, "vatPercent": 0.2, "otvPrice": 0.0,
     "otvTaxCode": 0, "otvBasePrice": 0.0, "gtip": "7318.15"}
  ],
  "itemInvoiceItemRefs": [{"id": "l1", "despatchId": "d1", "invoiceId": "inv1",
                           "despatchItemId": "i1", "invoiceItemId": "ii1", "quantity": 100.0}]
})";

} // namespace

// Writes the record back and then checks values whose meaning the JSON comparison cannot show,
// such as enum names and absent nested records.
TEST(DespatchEntities, StoredDespatchGraphRoundTrips)
{
    const auto stored = readRecord<Despatch>(kStored);
    // The sample is parsed and serialized again so that its line breaks and spacing do not count.
    // The texts are then compared as strings, so key order counts on every level.
    EXPECT_EQ(written(stored), boost::json::serialize(json(kStored)));

    // The sample's previousStatus of 21 must map to Saved; its current status is 40, so mixing up
    // the two fields would show here.
    EXPECT_EQ(stored.previousStatus(), DespatchStatuses::Saved);
    EXPECT_EQ(stored.despatchItemNamePreference(), DocItemNamePreferences::Code_Then_Name);
    // The JSON key is template, which is a reserved word in C++, so the getter has another name.
    EXPECT_EQ(stored.docNoTemplate()->name(), "IRS");
    EXPECT_EQ(stored.parties()->at(0).despatch()->id(), "d1") << "the owner comes back as a copy";
    // The second party has a despatchId but no nested despatch, and reading must not create one
    // from the id.
    EXPECT_FALSE(stored.parties()->at(1).despatch());
    EXPECT_EQ(stored.shipmentStages()->at(0).drivers()->at(1).firstName(), "Ali");
    const auto &link = stored.itemInvoiceItemRefs()->at(0);
    EXPECT_EQ(link.invoiceId(), "inv1");
    EXPECT_FALSE(link.invoice()) << "the id stays without the nested invoice";
    // The leading line break and two spaces tie the match to a field of the despatch itself, and
    // the nested record must print its own type name after the key.
    EXPECT_NE(stored.toString().find("\n  template=CompanyDocNoTemplate {\n"), std::string::npos)
        << "the field prints under its key";
}

// An unknown key is dropped without an error: isDeleted is in the input of the reference but not
// in its output.
TEST(DespatchEntities, ReferencesIgnoreKeysTheyDoNotHave)
{
    const auto ref = readRecord<DespatchDocRef>(R"({"id":"r1","isDeleted":true,"docNo":"SIP-77"})");
    EXPECT_EQ(written(ref), R"({"id":"r1","docNo":"SIP-77"})");

    // An empty docRefs list is kept and written, while a missing key leaves the list absent, so
    // the two inputs stay distinguishable after reading.
    const auto empty = readRecord<Despatch>(R"({"docRefs":[]})");
    EXPECT_EQ(written(empty), R"({"docRefs":[]})");
    EXPECT_FALSE(readRecord<Despatch>("{}").docRefs());
}

// Each builder starts from the stored record and changes one thing, so the result of a comparison
// can be traced to that change.
TEST(DespatchEntities, EqualityWalksTheWholeGraph)
{
    const auto stored = readRecord<Despatch>(kStored);

    auto otherQuantity = stored.toBuilder();
    // Only the quantity of the single item changes, from 100 to 99. The records can differ only if
    // equality looks inside the list and into the item.
    otherQuantity.items().set(0, stored.items()->at(0).toBuilder().setQuantity(99).build());
    EXPECT_NE(otherQuantity.build(), stored);

    auto swapped = stored.toBuilder();
    // Both parties are taken from stored and not from the builder, so the second set does not pick
    // up the element that the first has just replaced.
    swapped.parties().set(0, stored.parties()->at(1)).set(1, stored.parties()->at(0));
    EXPECT_NE(swapped.build(), stored) << "parties compare in order";

    auto same = stored.toBuilder();
    // Rebuilds the item with the quantity it already had, which gives a new item with equal
    // content.
    same.items().set(0, stored.items()->at(0).toBuilder().setQuantity(100).build());
    const auto rebuilt = same.build();
    // Without this check the two lines below could pass merely because both names refer to one
    // record; isSameAs must be false while equality and hash code agree.
    EXPECT_FALSE(rebuilt.isSameAs(stored));
    EXPECT_EQ(rebuilt, stored);
    EXPECT_EQ(rebuilt.hashCode(), stored.hashCode());
}
