/*
 * Checks what equality means for invoice records. Types that share a layout give the same JSON and
 * hash code but cannot be compared with each other. Within one type, every field counts, lists
 * compare in order, and an absent field differs from zero. Records are mostly read from short JSON
 * texts, and an empty builder supplies the record with nothing set.
 */
#include "tests/api/TestJson.h"

#include "api/records/invoice/IncomingInvoiceCreateDto.h"
#include "api/records/invoice/IncomingInvoiceImportDto.h"
#include "api/records/invoice/IncomingInvoiceSetWaitingDto.h"
#include "api/records/invoice/InvoiceDeliveryTerm.h"
#include "api/records/invoice/InvoiceDeliveryTermModel.h"
#include "api/records/invoice/InvoiceModel.h"
#include "api/records/invoice/InvoiceNoteDto.h"
#include "api/records/invoice/InvoiceNoteUpdateDto.h"
#include "api/records/invoice/InvoiceSetDiscardStatusDto.h"
#include "api/records/invoice/InvoiceSgkDocRefDto.h"
#include "api/records/invoice/InvoiceSgkDocRefUpdateDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/records/invoice/PackagingTypeCodeModel.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// Two kinds of one layout: the same JSON and hash code, yet no equality between them and each
// printing its own class name.
template<class A, class B> void expectDistinctKindsOfOneLayout(const std::string &text)
{
    // Checked at compile time, so a shared base or a conversion that made the two types comparable
    // would stop the build.
    static_assert(!std::equality_comparable_with<A, B>);
    const A a = readRecord<A>(text);
    const B b = readRecord<B>(text);
    // Both records come from the same text, so any difference here would come from the type and
    // not from the data.
    EXPECT_EQ(written(a), written(b)) << text;
    EXPECT_EQ(a.hashCode(), b.hashCode()) << "the kind takes no part in the hash code";
    // Searching backwards from position 0 can match just at the start, so a result of 0 means that
    // the printed text begins with the class name. What follows the name is left open.
    EXPECT_EQ(a.toString().rfind(std::string(A::wireName()), 0), 0u);
    EXPECT_EQ(b.toString().rfind(std::string(B::wireName()), 0), 0u);
}

} // namespace

TEST(InvoiceEquality, RecordsOfOneLayoutStayKindsOfTheirOwn)
{
    const std::string codeRow = R"({"id":3,"code":"CIF","name":"Masraflar, Sigorta ve Navlun"})";
    // The middle type appears in this pair and the next, so one row ties three types to the same
    // layout.
    expectDistinctKindsOfOneLayout<InvoiceDeliveryTerm, InvoiceDeliveryTermModel>(codeRow);
    expectDistinctKindsOfOneLayout<InvoiceDeliveryTermModel, PackagingTypeCodeModel>(codeRow);
    expectDistinctKindsOfOneLayout<InvoiceNoteDto, InvoiceNoteUpdateDto>(
        R"({"isDefault":true,"note":"Ödeme 30 gün içindedir.","companyId":"cmp-1","id":"note-1"})");
    expectDistinctKindsOfOneLayout<InvoiceSgkDocRefDto, InvoiceSgkDocRefUpdateDto>(
        R"({"issueDate":"2024-03-01T00:00:00.000Z","docNo":"SGK-17","type":20,"id":"sgk-1",)"
        R"("invoiceId":"inv-1"})");
    expectDistinctKindsOfOneLayout<IncomingInvoiceImportDto, IncomingInvoiceSetWaitingDto>(
        R"({"id":"inv-7"})");
}

TEST(InvoiceEquality, ComparesEveryFieldListsInOrderAndAbsentApartFromZero)
{
    const auto chosen
        = readRecord<InvoiceDeliveryTermModel>(R"({"id":3,"code":"CIF","name":"CIF"})");
    // The same three values in another key order give an equal record.
    EXPECT_EQ(readRecord<InvoiceDeliveryTermModel>(R"({"name":"CIF","code":"CIF","id":3})"),
              chosen);
    // The id is still 3, but one differing field is enough to make the records unequal.
    EXPECT_NE(readRecord<InvoiceDeliveryTermModel>(R"({"id":3,"code":"FOB","name":"CIF"})"), chosen)
        << "the picker's chosen term needs code and name too";

    const auto discard = readRecord<InvoiceSetDiscardStatusDto>(R"({"invoiceIds":["a","b"]})");
    EXPECT_NE(readRecord<InvoiceSetDiscardStatusDto>(R"({"invoiceIds":["b","a"]})"), discard);
    // For a list of records the order counts as well, even though both lists hold the same two
    // entries.
    const auto model
        = readRecord<InvoiceModel>(R"({"vatTaxDetails":[{"percent":20.0},{"percent":10.0}]})");
    EXPECT_NE(readRecord<InvoiceModel>(R"({"vatTaxDetails":[{"percent":10.0},{"percent":20.0}]})"),
              model);

    // A given 0 is a value, while the empty builder leaves the field absent.
    EXPECT_NE(readRecord<OutgoingInvoiceCreateDto>(R"({"invoiceDeliveryTermId":0})"),
              OutgoingInvoiceCreateDtoBuilder().build());
    EXPECT_NE(readRecord<IncomingInvoiceCreateDto>(R"({"paymentMeanCodeId":0})"),
              IncomingInvoiceCreateDtoBuilder().build());
    // An explicit null reads as absent, so it equals the record with nothing set, unlike the 0
    // just above.
    EXPECT_EQ(readRecord<IncomingInvoiceCreateDto>(R"({"paymentMeanCodeId":null})"),
              IncomingInvoiceCreateDtoBuilder().build());
}
