/*
 * Reads one large invoice and checks that its lines, references and nested invoices survive, stay
 * shared and take part in equality. Every test starts from the same JSON text. The first looks at
 * single fields before comparing the whole output, the second changes one field through a builder
 * and asks whether the nested records are still the same objects, and the third alters the text in
 * one place and expects an unequal invoice.
 */
#include "tests/api/invoice/WireMatch.h"

#include "api/records/act/Act.h"
#include "api/records/company/CompanyDocNoTemplate.h"
#include "api/records/despatch/Despatch.h"
#include "api/records/invoice/Invoice.h"
#include "api/records/invoice/InvoiceDespatchDocRef.h"
#include "api/records/invoice/InvoiceDocRef.h"
#include "api/records/invoice/InvoiceItem.h"
#include "api/records/stock/Stock.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// An outgoing withholding invoice with two lines, a return reference and a despatch reference;
// the first line carries its invoice again, as the backend nests them.
const std::string kInvoice
    = R"({"id":"inv-2024-0100","creationTime":"2024-03-05T14:00:00.000Z","isDeleted":false,)"
      R"("ettn":"5f0c3f6e-8b8e-4a53-9d51-0a5b3c1f9e21","templateId":"tpl-1","template":{"id":"tpl-1"},)"
      R"("invoiceItemNamePreference":10,"docNo":"ABC2024000000017","orderNo":17,"year":2024,)"
      R"("companyPeriodId":"period-2024","direction":20,"scenario":20,"type":40,)"
      R"("issueDate":"2024-03-05T14:07:09.000Z","createdOn":"2024-03-05T14:00:00.000Z",)"
      R"("actId":"act-42","act":{"id":"act-42"},"actName":"Deniz Lojistik A.Ş.","actCountryId":90,)"
      R"("currencyId":949,"currencyExchangeRate":1.0,"items":[)"
      R"({"id":"line-1","invoiceId":"inv-2024-0100","invoice":{"id":"inv-2024-0100","docNo":"ABC2024000000017"},)"
      R"("stockId":"stk-7","stock":{"id":"stk-7"},"name":"Bakım hizmeti","quantity":8.0,"unitPrice":125.0,)"
      R"("totalPrice":1000.0,"netTotal":1000.0,"discountPercent":0.0,"isVatIncluded":false,)"
      R"("vatPercent":0.2,"vatPrice":200.0,"otvPercent":0.0,"otvTaxCode":0,"tevkifatRatio":0.5,)"
      R"("tevkifatPrice":100.0,"tevkifatCode":"616","withholdingTaxPercent":0.2,)"
      R"("withholdingTaxCode":"022","withholdingTaxPrice":200.0,"total":900.0,"despatchItemRefs":[]},)"
      R"({"id":"line-2","name":"Yedek parça","quantity":2.0,"unitPrice":50.0,"vatPercent":0.2,)"
      R"("otvTaxCode":70,"total":120.0}],)"
      R"("totalPriceSum":1100.0,"vatPriceSum":220.0,"total":1020.0,"tevkifatPriceSum":100.0,)"
      R"("withholdingPriceSum":200.0,"status":21,"previousStatus":10,"eArchiveSendingType":10,)"
      R"("invoiceDespatchDocRefs":[{"id":"ref-d1","type":20,"invoiceId":"inv-2024-0100",)"
      R"("issueDate":"2024-03-04T08:30:00.000Z","docNo":"IRS2024000000031","despatchId":"desp-31",)"
      R"("despatch":{"id":"desp-31"}}],)"
      R"("invoiceDocRefs":[{"id":"ref-r1","type":10,"issueDate":"2024-02-20T00:00:00.000Z",)"
      R"("docNo":"ABC2024000000009"}],"hasPublicLink":false,"marketPlaceOrderId":"ty-778",)"
      R"("marketplaceType":10})";

} // namespace

TEST(InvoiceEntity, FullInvoiceWithLinesTaxesAndReferencesRoundTrips)
{
    const auto invoice = readRecord<Invoice>(kInvoice);
    // Both assertions must hold before the lines are accessed by index below.
    ASSERT_TRUE(invoice.items());
    ASSERT_EQ(invoice.items()->size(), 2u);
    // A reference into the invoice's own list, so it is valid only while invoice lives.
    const InvoiceItem &line = invoice.items()->at(0);
    EXPECT_EQ(line.tevkifatCode(), "616");
    EXPECT_EQ(line.withholdingTaxPrice(), 200.0);
    ASSERT_TRUE(line.invoice()) << "a line holds its own copy of the invoice";
    // The nested copy carries only an id and a document number. Having no items of its own, it
    // ends the cycle from invoice to line to invoice.
    EXPECT_FALSE(line.invoice()->items());
    // The second line has 70 as its tax code, which has to arrive as the named member and not as a
    // bare number.
    EXPECT_EQ(invoice.items()->at(1).otvTaxCode(), OtvTaxCodes::MotorluTasit);
    // The text has status 21 and previousStatus 10, so a mix-up of the two fields would show here.
    EXPECT_EQ(invoice.status(), InvoiceStatuses::Saved);
    // The JSON key is template, a reserved word in C++, so the accessor has a different name.
    ASSERT_TRUE(invoice.docNoTemplate());
    EXPECT_EQ(invoice.docNoTemplate()->id(), "tpl-1");
    EXPECT_EQ(invoice.invoiceDespatchDocRefs()->at(0).despatch()->id(), "desp-31");
    EXPECT_EQ(invoice.invoiceDocRefs()->at(0).type(), InvoiceDocRefTypes::Iade);
    // The text has no such key, and the field stays empty instead of becoming an empty list.
    EXPECT_FALSE(invoice.itemDespatchItemRefs());
    EXPECT_NE(invoice.toString().find("template"), std::string::npos)
        << "the text form prints the JSON key, not the C++ name";

    EXPECT_TRUE(writesAs(invoice, kInvoice));
    // Reading the written text again must give an equal record, which would also reveal a value
    // that is lost only on the second pass.
    EXPECT_EQ(readRecord<Invoice>(written(invoice)), invoice);
}

TEST(InvoiceEntity, ChangingOneFieldKeepsEveryNestedRecordShared)
{
    const auto invoice = readRecord<Invoice>(kInvoice);
    // The builder starts from the invoice's current content, so whatever is not set afterwards is
    // carried over.
    InvoiceBuilder builder = invoice.toBuilder();
    builder.setDescription("Düzeltildi");
    const Invoice changed = builder.build();
    // The original has no description and must not gain one when the builder is changed.
    EXPECT_NE(changed, invoice);
    // isSameAs asks for the same underlying object, which is stricter than equality: a deep copy
    // of the lines would be equal and still fail here.
    EXPECT_TRUE(changed.items()->isSameAs(*invoice.items()));
    EXPECT_TRUE(changed.act()->isSameAs(*invoice.act()));
    EXPECT_TRUE(changed.invoiceDespatchDocRefs()->isSameAs(*invoice.invoiceDespatchDocRefs()));
}

TEST(InvoiceEntity, EqualityDescendsIntoLinesAndTheInvoicesTheyHold)
{
    // Takes the text by value, so kInvoice stays intact for the next case. Only the first match is
    // replaced, and from has to occur in the text, as a find without a match makes replace throw.
    const auto replaced = [](std::string text, const std::string &from, const std::string &to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const auto invoice = readRecord<Invoice>(kInvoice);
    // Only the second line has quantity 2.0, the first has 8.0, so exactly one line changes.
    EXPECT_NE(readRecord<Invoice>(replaced(kInvoice, R"("quantity":2.0)", R"("quantity":3.0)")),
              invoice)
        << "one line's quantity";
    // The closing brace in the pattern picks the right place. The outer invoice has the same
    // docNo, but a comma follows it directly, so only the copy inside the first line becomes 18.
    EXPECT_NE(readRecord<Invoice>(replaced(kInvoice, R"("docNo":"ABC2024000000017"},)",
                                           R"("docNo":"ABC2024000000018"},)")),
              invoice)
        << "inside the invoice that a line holds";
    // Two separate reads of one text share no objects, so the hash has to come from the content.
    EXPECT_EQ(readRecord<Invoice>(kInvoice).hashCode(), invoice.hashCode());
}
