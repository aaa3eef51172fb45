#include "WireMatch.h"

#include "api/records/invoice/ApiResultPagedOfInvoiceUblDto.h"
#include "api/records/invoice/InvoiceTaxSubTotalModel.h"
#include "api/records/invoice/InvoiceUblDto.h"
#include "api/records/result/ApiResultStatus.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(InvoiceRoundTrip, UblArchivePageReadsAndWritesBackUnchanged)
{
    const std::string page
        = R"({"items":[{"companyPeriodId":"period-2024","docNo":"ABC2024000000017",)"
          R"("ettn":"5f0c3f6e-8b8e-4a53-9d51-0a5b3c1f9e21","issueDate":"2024-03-05T14:07:09.000Z",)"
          R"("invoiceType":40,"invoiceTypeName":"Tevkifat","invoiceScenario":20,)"
          R"("invoiceScenarioName":"Ticari","status":"Onaylandı","receiverName":"Deniz Lojistik A.Ş.",)"
          R"("receiverVknTckn":"2940123456","senderName":"Brantel Test Ltd.","senderVknTckn":"1234567890",)"
          R"("currencyCode":"TRY","currencyExchangeRate":1.0,"subTotalPrice":1000.0,"total":1100.0,)"
          R"("discountPriceSum":0.0,"vatPriceSum":200.0,"totalTaxesExcluded":1000.0,)"
          R"("totalTaxesIncluded":1200.0,"taxTotal":200.0,"tevkifatPriceSum":100.0,)"
          R"("note":"Mart hizmet bedeli","taxSubTotals":[)"
          R"({"percent":20.0,"priceSum":200.0,"basePriceSum":1000.0,"ublCode":"0015","name":"KDV"},)"
          R"({"percent":50.0,"priceSum":100.0,"basePriceSum":200.0,"ublCode":"9015","name":"KDV Tevkifat"}],)"
          R"("integratorStatus":"Succeeded"},)"
          R"({"ettn":"0b6f7d2a-1c1e-4e8e-a1d2-7f6b5e4d3c2b","invoiceType":10,"invoiceScenario":100,)"
          R"("taxSubTotals":[]}],)"
          R"("totalCount":2,"status":{"success":true,"message":"","code":"200"}})";
    const auto result = readRecord<ApiResultPagedOfInvoiceUblDto>(page);
    ASSERT_TRUE(result.items());
    ASSERT_EQ(result.items()->size(), 2u);
    const InvoiceUblDto &first = result.items()->at(0);
    EXPECT_EQ(first.invoiceType(), InvoiceTypes::Tevkifat);
    EXPECT_EQ(first.invoiceScenario(), InvoiceScenarios::Ticari);
    EXPECT_EQ(first.issueDate(), DateTime::utc(2024, 3, 5, 14, 7, 9));
    ASSERT_TRUE(first.taxSubTotals());
    EXPECT_EQ(first.taxSubTotals()->at(1).ublCode(), "9015");
    EXPECT_EQ(first.taxSubTotals()->at(1).name(), "KDV Tevkifat");
    EXPECT_FALSE(first.otvPriceSum());

    const InvoiceUblDto &second = result.items()->at(1);
    EXPECT_EQ(second.invoiceScenario(), InvoiceScenarios::EArsiv);
    ASSERT_TRUE(second.taxSubTotals()) << "an empty array is a present, empty list";
    EXPECT_TRUE(second.taxSubTotals()->empty());
    EXPECT_EQ(result.totalCount(), 2);
    EXPECT_EQ(result.status()->code(), "200");

    EXPECT_TRUE(writesAs(result, page));
    EXPECT_EQ(readRecord<ApiResultPagedOfInvoiceUblDto>(written(result)), result);
}
