/*
 * Reads realistic invoice JSON into records, checks selected fields and then writes each record
 * back to compare it with the text it came from. The samples cover two paged results, an outgoing
 * draft, an invoice line and a set of totals. They mix full and sparse rows so that a missing key,
 * an empty list, an empty text and a zero are each seen to keep their own meaning. For the paged
 * results the written text is also read again and must give an equal record.
 */
#include "tests/api/invoice/WireMatch.h"

#include "api/records/company/DocItemNamePreferences.h"
#include "api/records/despatch/DespatchDocRefTypes.h"
#include "api/records/invoice/ApiResultPagedOfInvoiceUblDto.h"
#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefCreateOrUpdateDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceModel.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/InvoiceTaxDetails.h"
#include "api/records/invoice/InvoiceTaxSubTotalModel.h"
#include "api/records/invoice/InvoiceUblDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/records/marketplace/MarketplaceTypes.h"
#include "api/records/result/ApiResultStatus.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(InvoiceRoundTrip, UblArchivePageReadsAndWritesBackUnchanged)
{
    // The adjacent raw literals join into one text with nothing between them, so a comma between
    // two keys has to be inside one of the pieces. The first item is nearly full and the second
    // gives four keys, which lets one page show both present and absent fields.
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
    // These two checks end the test early, because the lines after them reach into the list by
    // index.
    ASSERT_TRUE(result.items());
    ASSERT_EQ(result.items()->size(), 2u);
    // A reference into result, which stays alive and unchanged to the end of the test.
    const InvoiceUblDto &first = result.items()->at(0);
    // The numbers 40 and 20 become members, while invoiceTypeName and invoiceScenarioName are
    // separate text fields in the same row.
    EXPECT_EQ(first.invoiceType(), InvoiceTypes::Tevkifat);
    EXPECT_EQ(first.invoiceScenario(), InvoiceScenarios::Ticari);
    EXPECT_EQ(first.issueDate(), DateTime::utc(2024, 3, 5, 14, 7, 9));
    ASSERT_TRUE(first.taxSubTotals());
    EXPECT_EQ(first.taxSubTotals()->at(1).ublCode(), "9015");
    EXPECT_EQ(first.taxSubTotals()->at(1).name(), "KDV Tevkifat");
    // The row has no otvPriceSum, so the field is empty. That differs from discountPriceSum, which
    // the row gives as 0.0.
    EXPECT_FALSE(first.otvPriceSum());

    const InvoiceUblDto &second = result.items()->at(1);
    EXPECT_EQ(second.invoiceScenario(), InvoiceScenarios::EArsiv);
    ASSERT_TRUE(second.taxSubTotals()) << "an empty array is a present, empty list";
    EXPECT_TRUE(second.taxSubTotals()->empty());
    EXPECT_EQ(result.totalCount(), 2);
    EXPECT_EQ(result.status()->code(), "200");

    // The whole page is compared, so fields without a check of their own above are covered too.
    EXPECT_TRUE(writesAs(result, page));
    // Goes one step further, from record to text to record, and relies on the record's own
    // equality instead of a comparison of JSON.
    EXPECT_EQ(readRecord<ApiResultPagedOfInvoiceUblDto>(written(result)), result);
}

TEST(InvoiceRoundTrip, OutgoingDraftWithLinesTaxesWithholdingAndReferences)
{
    // Type 40 and scenario 20 are the same members as in the archive page. The two despatch
    // references differ on purpose in their keys: the first has a despatchId, the second has none.
    // The draft also leaves out chargeDocRef and gives payeeIban as an empty text.
    const std::string draft
        = R"({"dueDate":"2024-04-04T00:00:00.000Z","companyPeriodId":"period-2024","scenario":20,)"
          R"("type":40,"issueDate":"2024-03-05T14:07:09.000Z","description":"Mart bakım hizmeti",)"
          R"("actId":"act-42","actName":"Deniz Lojistik A.Ş.","actTaxOfficeName":"Kadıköy",)"
          R"("isDefaultAct":false,"actCountryId":90,"actFullAddress":"Moda Cd. 12, Kadıköy/İstanbul",)"
          R"("currencyId":949,"currencyExchangeRate":1.0,"templateId":"tpl-e-invoice",)"
          R"("invoiceItemNamePreference":50,"actAddressId":"adr-1","companyAddressId":"cadr-1",)"
          R"("receiverPkAlias":"urn:mail:defaultpk@deniz.com.tr","payeeIban":"",)"
          R"("eArchiveSendingType":10,"deliveryDate":"2024-03-06T09:00:00.000Z",)"
          R"("invoiceDeliveryTermId":3,"insurancePrice":0.0,"shippingPrice":150.0,)"
          R"("despatchDocRefs":[{"type":20,"issueDate":"2024-03-04T08:30:00.000Z",)"
          R"("docNo":"IRS2024000000031","despatchId":"desp-31"},)"
          R"({"type":10,"issueDate":"2024-03-01T00:00:00.000Z","docNo":"SIP-778"}],)"
          R"("sgkDocRef":{"issueDate":"2024-03-01T00:00:00.000Z","periodStart":"2024-02-01T00:00:00.000Z",)"
          R"("periodEnd":"2024-02-29T23:59:59.000Z","docNo":"SGK-2024-17","taxPayerName":"Moda Eczanesi",)"
          R"("taxPayerCode":"ECZ-3321","type":10},)"
          R"("originalInvoiceId":"inv-2024-0099"})";
    const auto header = readRecord<OutgoingInvoiceCreateDto>(draft);
    EXPECT_EQ(header.type(), InvoiceTypes::Tevkifat);
    // The wire carries 50 for this member; the record hands out the enum and writes 50 again.
    EXPECT_EQ(header.invoiceItemNamePreference(), DocItemNamePreferences::Name_Then_Code);
    ASSERT_TRUE(header.despatchDocRefs());
    ASSERT_EQ(header.despatchDocRefs()->size(), 2u);
    EXPECT_EQ(header.despatchDocRefs()->at(0).type(), DespatchDocRefTypes::DespatchPrinted);
    EXPECT_EQ(header.despatchDocRefs()->at(1).type(), DespatchDocRefTypes::Order);
    // Absence is tracked for each element, so the first reference's "desp-31" does not carry over
    // to the second.
    EXPECT_FALSE(header.despatchDocRefs()->at(1).despatchId());
    ASSERT_TRUE(header.sgkDocRef());
    EXPECT_EQ(header.sgkDocRef()->type(), SgkDocRefTypes::Pharmacy);
    // A nested record that is not given stays absent, and no empty object may appear for it in the
    // written draft.
    EXPECT_FALSE(header.chargeDocRef());
    EXPECT_EQ(header.payeeIban(), "") << "an empty text is a value";
    EXPECT_TRUE(writesAs(header, draft));

    // Rates on a line are fractions, so 0.2 stands for twenty percent, whereas the tax details in
    // the totals below write the same rate as 20.0.
    const std::string line
        = R"({"invoiceId":"inv-2024-0100","stockId":"stk-7","stockPriceId":"prc-7","name":"Bakım hizmeti",)"
          R"("measureUnitId":"unit-saat","warehouseId":"wh-main","quantity":8.0,"unitPrice":125.0,)"
          R"("vatPercent":0.2,"discountPercent":0.05,"withholdingTaxPercent":0.2,"otvPercent":0.0,)"
          R"("tevkifatRatio":0.5,"tevkifatCode":"616","otvTaxCode":0,"withholdingTaxCode":"022",)"
          R"("code":"HZM-07","gtip":"","currencyExchangeRate":1.0,"isVatIncluded":false,)"
          R"("invoiceItemDeliveryDetail":{"deliveryAddressId":"adr-2","invoiceDeliveryTermId":3,)"
          R"("transportModeCodeId":3,"actualPackageQuantity":2.0,"grossWeightMeasure":12.5}})";
    const auto item = readRecord<InvoiceItemCreateDto>(line);
    EXPECT_EQ(item.tevkifatRatio(), 0.5);
    // Code 0 is a member of its own, so the field is present. The accommodation rate checked next
    // has no key at all and is empty.
    EXPECT_EQ(item.otvTaxCode(), OtvTaxCodes::None);
    EXPECT_FALSE(item.accommodationTaxPercent());
    EXPECT_TRUE(writesAs(item, line));

    // The figures agree with the line above, though nothing here calculates them: 8 × 125 = 1000,
    // less 5 percent is 950, and VAT at 20 percent is 190. Half of that VAT, 95, is tevkifat, and
    // withholding at 20 percent of 950 is 190, so the total is 950 + 190 - 95 - 190 = 855.
    const std::string totals
        = R"({"totalPriceSum":1000.0,"discountPriceSum":50.0,"vatPriceSum":190.0,)"
          R"("tevkifatPriceSum":95.0,"withholdingPriceSum":190.0,"total":855.0,)"
          R"("vatTaxDetails":[{"percent":20.0,"priceSum":190.0,"basePriceSum":950.0,"ublCode":"0015"}],)"
          R"("tevkifatTaxDetails":[{"percent":50.0,"priceSum":95.0,"basePriceSum":190.0,)"
          R"("ublCode":"9015","taxExemptCode":"616"}],"withholdingTaxDetails":[]})";
    const auto model = readRecord<InvoiceModel>(totals);
    ASSERT_TRUE(model.tevkifatTaxDetails());
    EXPECT_EQ(model.tevkifatTaxDetails()->at(0).taxExemptCode(), "616");
    // otvTaxDetails has no key and is absent, while withholdingTaxDetails is given as [] and must
    // be written as an empty list again.
    EXPECT_FALSE(model.otvTaxDetails());
    EXPECT_TRUE(writesAs(model, totals));
}

TEST(InvoiceRoundTrip, PagedInvoiceListWithTotalAmount)
{
    // Three rows of decreasing detail: a full sale, a cancelled return with a negative total, and
    // an incoming invoice with just id, direction and status. The totalCount of 37 is larger than
    // the three items, so it has to be carried as given and not counted from the list.
    const std::string page
        = R"({"items":[{"companyPeriodId":"period-2024","scenario":20,"type":10,)"
          R"("issueDate":"2024-03-05T14:07:09.000Z","actId":"act-42","currencyId":949,)"
          R"("currencyExchangeRate":1.0,"invoiceItemNamePreference":10,"eArchiveSendingType":10,)"
          R"("id":"inv-2024-0100","typeName":"Satış","isPaid":false,"remTotal":400.0,)"
          R"("totalPriceSum":1000.0,"discountPriceSum":0.0,"vatPriceSum":200.0,"otvPriceSum":0.0,)"
          R"("taxTotal":200.0,"totalTaxesIncluded":1200.0,"subTotalPrice":1000.0,"total":1200.0,)"
          R"("insurancePrice":0.0,"shippingPrice":0.0,"netTotalSum":1000.0,"tevkifatPriceSum":0.0,)"
          R"("isDraft":false,"currencyCode":"TRY","accommodationPriceSum":0.0,)"
          R"("withholdingPriceSum":0.0,"specialCommunicationPriceSum":0.0,)"
          R"("createdOn":"2024-03-05T14:00:00.123456Z","direction":20,"actName":"Deniz Lojistik A.Ş.",)"
          R"("status":40,"previousStatus":21,"statusName":"Kabul edildi",)"
          R"("ettn":"5f0c3f6e-8b8e-4a53-9d51-0a5b3c1f9e21","integratorSendStatus":3,)"
          R"("marketplaceType":10,"docNo":"ABC2024000000017","orderNo":17,"hasPublicLink":true,)"
          R"("canCancellable":false,"canCancellationRollback":false,)"
          R"("correlatedDespatchIds":["desp-31"],"canBeDiscarded":false,"canBeDiscardReverted":false},)"
          R"({"scenario":100,"type":60,"id":"inv-2024-0101","total":-300.0,"isDraft":true,)"
          R"("direction":20,"status":-100,"correlatedDespatchIds":[]},)"
          R"({"id":"inv-2024-0102","direction":10,"status":60}],)"
          R"("totalCount":37,"status":{"success":true,"message":"","code":"200"},"totalAmount":48250.75})";
    const auto result = readRecord<ApiResultWithTotalAmountPagedOfInvoiceDto>(page);
    ASSERT_TRUE(result.items());
    ASSERT_EQ(result.items()->size(), 3u);
    const InvoiceDto &sale = result.items()->at(0);
    // 40 and 21 land in two fields of the same enum type, so mixing up status and previousStatus
    // would be noticed here.
    EXPECT_EQ(sale.status(), InvoiceStatuses::Accepted);
    EXPECT_EQ(sale.previousStatus(), InvoiceStatuses::Saved);
    EXPECT_EQ(sale.marketplaceType(), MarketplaceTypes::Trendyol);
    // The six fraction digits .123456 must be kept as 123456 microseconds, while the other times
    // on this page have three digits, .000.
    EXPECT_EQ(sale.createdOn(), DateTime::utc(2024, 3, 5, 14, 0, 0, 123456));
    EXPECT_EQ(sale.currencyId(), 949);
    const InvoiceDto &cancelledReturn = result.items()->at(1);
    EXPECT_EQ(cancelledReturn.status(), InvoiceStatuses::Cancelled);
    EXPECT_EQ(cancelledReturn.type(), InvoiceTypes::Iade);
    // Needed before the dereference below. The list was sent as [], so it is present with no
    // entries, in contrast to the third row, where the key is missing.
    ASSERT_TRUE(cancelledReturn.correlatedDespatchIds());
    EXPECT_TRUE(cancelledReturn.correlatedDespatchIds()->empty());
    const InvoiceDto &incoming = result.items()->at(2);
    // Outgoing is the member that unknown numbers fall back to, so getting Incoming shows that 10
    // was really matched.
    EXPECT_EQ(incoming.direction(), InvoiceDirection::Incoming);
    EXPECT_FALSE(incoming.correlatedDespatchIds()) << "a missing list stays absent";
    EXPECT_FALSE(incoming.remTotal());
    EXPECT_EQ(result.totalCount(), 37);
    // The amount stands beside items and totalCount at the top level of the result. Its fraction
    // .75 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(result.totalAmount(), 48250.75);

    // The third row must come back with its three keys alone, which would fail if absent fields
    // were written as null or zero.
    EXPECT_TRUE(writesAs(result, page));
    EXPECT_EQ(readRecord<ApiResultWithTotalAmountPagedOfInvoiceDto>(written(result)), result);
}
