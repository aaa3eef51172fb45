/*
 * Checks the JSON form of the provider registration and activation records, both inside their API
 * result wrappers and as plain entities and requests. Samples go through expectRoundTrip, so their
 * keys must stand in the order the records write them. The first test also reads its sample again
 * to check the typed values, mainly activation types and the difference between a missing list and
 * an empty one.
 */
#include "tests/api/company/WireOrder.h"

#include "api/records/company/ApiResultListOfInvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "api/records/company/ApiResultOfInvoiceSvcProviderRegistrationTranModel.h"
#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "api/records/company/InvoiceSvcProviderActivationTypes.h"
#include "api/records/company/InvoiceSvcProviderActivationUpdateDto.h"
#include "api/records/company/InvoiceSvcProviderRegistration.h"
#include "api/records/company/InvoiceSvcProviderRegistrationCreateDto.h"
#include "api/records/company/InvoiceSvcProviderRegistrationWithActivationsDto.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// The company's registrations as the company store loads them: one registration without
// activations, one with an e-invoice and an e-despatch activation.
const char *const registrationsJson = R"({
  "status": {"success": true},
  "data": [
    {"companyId": "c1", "type": 1, "vknTckn": "1234567890", "id": "reg-old",
     "typeDescription": "SuperEntegrator", "typeValue": 1},
    {"companyId": "c1", "type": 1, "vknTckn": "1234567890",
     "companyEmail": "info@denizgida.com.tr", "companyPhone": "+902165550101",
     "contactName": "Ayşe", "contactSurname": "Yılmaz", "contactEmail": "ayse@denizgida.com.tr",
     "id": "reg1", "typeDescription": "SuperEntegrator", "typeValue": 1,
     "activations": [
       {"id": "act-inv", "invoiceSvcProviderRegistrationId": "reg1", "type": 10,
        "defaultPk": "urn:mail:defaultpk@denizgida.com.tr",
        "defaultGb": "urn:mail:defaultgb@denizgida.com.tr",
        "activationDate": "2024-02-01T09:00:00.000Z", "typeDescription": "Invoice",
        "typeValue": 10, "serviceStatus": "Active", "isActivated": true,
        "activationMessage": "OK"},
       {"id": "act-desp", "invoiceSvcProviderRegistrationId": "reg1", "type": 30,
        "typeValue": 30, "isActivated": false}
     ]}
  ]
})";

} // namespace

// The two registrations in the sample differ on purpose: the first has no activations key, the
// second has two activations, one of them with most fields left out. Both shapes must survive
// within one answer.
TEST(ProviderRecords, RegistrationsWithActivationsRoundTrip)
{
    using Answer = ApiResultListOfInvoiceSvcProviderRegistrationWithActivationsDto;
    // The reversed pass swaps only status and data at the top; the registrations keep their inner
    // key order.
    expectRoundTrip<Answer>(registrationsJson);

    const Answer answer = readRecord<Answer>(registrationsJson);
    const auto &registrations = *answer.data();
    EXPECT_FALSE(registrations.at(0).activations()) << "no key, no list";
    // Stops the test before the list is dereferenced if it was not read.
    ASSERT_TRUE(registrations.at(1).activations());
    const auto &activations = *registrations.at(1).activations();
    // The wire carries activation types as numbers: 10 must read as Invoice and 30 as Despatch.
    EXPECT_EQ(activations.at(0).type(), InvoiceSvcProviderActivationTypes::Invoice);
    EXPECT_EQ(activations.at(1).type(), InvoiceSvcProviderActivationTypes::Despatch);
    EXPECT_EQ(activations.at(1).isActivated(), false);

    // An answer without status, holding a registration with only an id and an empty list, is still
    // readable. The empty list has to stay distinct from the absent one checked above.
    const auto empty = readRecord<Answer>(R"({"data":[{"id":"reg2","activations":[]}]})");
    ASSERT_TRUE(empty.data()->at(0).activations()) << "an empty list is present";
    EXPECT_TRUE(empty.data()->at(0).activations()->empty());
}

// The entities refer to each other in both directions: the company lists registrations, and an
// activation holds its registration. In JSON these are partial copies that end after a level or
// two, so reading and writing them terminates.
TEST(ProviderRecords, RegistrationEntityNestsItsCompanyAndActivationsBothWays)
{
    // The responseJson value is text that happens to contain JSON; it must stay a string with its
    // quotes escaped and not become a nested object. The empty activations list and the empty
    // password must be written back too.
    expectRoundTrip<InvoiceSvcProviderRegistration>(R"({
      "id": "reg1", "creationTime": "2024-01-06T09:00:00.000Z", "creatorId": "u1",
      "isDeleted": false, "companyId": "c1",
      "company": {"id": "c1", "name": "Deniz Gıda",
                  "invoiceSvcProviderRegistrations": [{"id": "reg1", "type": 1}]},
      "type": 1,
      "activations": [
        {"id": "act-inv", "invoiceSvcProviderRegistrationId": "reg1",
         "invoiceSvcProviderRegistration": {"id": "reg1", "type": 1, "activations": []},
         "type": 10, "isActivated": true, "responseJson": "{\"code\":0}"}
      ],
      "username": "denizgida", "password": "", "vknTckn": "1234567890",
      "companyEmail": "info@denizgida.com.tr", "isDisabled": false
    })");
    // A type of 0 and an isLocalOnly of false are values that have to be written, not defaults to
    // be dropped.
    expectRoundTrip<InvoiceSvcProviderRegistrationCreateDto>(R"({"companyId":"c1","type":0,
        "vknTckn":"1234567890","companyEmail":"info@denizgida.com.tr",
        "companyPhone":"+902165550101","contactName":"Ayşe","contactSurname":"Yılmaz",
        "contactEmail":"ayse@denizgida.com.tr","defaultPk":"urn:mail:pk@deniz.tr",
        "defaultGb":"urn:mail:gb@deniz.tr","isLocalOnly":false,"registerDespatch":true})");
    expectRoundTrip<InvoiceSvcProviderActivationUpdateDto>(R"({"companyId":"c1",
        "defaultPk":"urn:mail:pk@deniz.tr","defaultGb":"urn:mail:gb@deniz.tr","id":"act-inv",
        "providerActivationDate":"2024-02-01T09:00:00.000Z"})");
    // The key status occurs on two levels with different shapes: an object in the wrapper and the
    // number 0 in the data.
    expectRoundTrip<ApiResultOfInvoiceSvcProviderRegistrationTranModel>(
        R"({"status":{"success":true},"data":{"status":0,"creationTime":"2024-01-06T09:00:00.000Z"}})");
}
