/*
 * Checks that invoice records can be read from keys in any order and are written in one fixed,
 * declared order. Two tables list each record's keys in that order with a sample value, and small
 * helpers turn a table, or part of it, into JSON text. Each test reads such a text into a record
 * and compares what the record writes with the object built from the table in declared order. The
 * tables are therefore both the input and the expectation, and the order of their rows matters.
 */
#include "tests/api/invoice/WireMatch.h"

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>
#include <vector>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// Holds pointers alone, so copying a row is cheap, but the texts must outlive it. The string
// literals used here last for the whole program.
struct KeyValue
{
    // Put between quotes as it stands, without escaping, so it must contain nothing that JSON
    // would escape.
    const char *key;
    // A complete JSON value, inserted verbatim, so a string carries its own quotes. An enum's
    // number must be one the enum knows: an unknown one would be read as the last member and
    // written back as a different number. The fraction 1.25 is exact in binary, so no rounding
    // enters the comparison.
    const char *json;
};

// Every key in declared order, each with a value of its wire type.
const KeyValue kInvoiceDtoFields[] = {
    {"companyPeriodId", R"("companyPeriodId-1")"},
    {"scenario", R"(20)"},
    {"type", R"(10)"},
    {"issueDate", R"("2024-03-05T14:07:09.000Z")"},
    {"description", R"("description-1")"},
    {"actId", R"("actId-1")"},
    {"currencyId", R"(949)"},
    {"currencyExchangeRate", R"(1.25)"},
    {"templateId", R"("templateId-1")"},
    {"invoiceItemNamePreference", R"(40)"},
    {"actAddressId", R"("actAddressId-1")"},
    {"actDeliveryAddressId", R"("actDeliveryAddressId-1")"},
    {"actCountryId", R"(7)"},
    {"actFullAddress", R"("actFullAddress-1")"},
    {"companyAddressId", R"("companyAddressId-1")"},
    {"companyContactAddressId", R"("companyContactAddressId-1")"},
    {"receiverPkAlias", R"("receiverPkAlias-1")"},
    {"eArchiveSendingType", R"(30)"},
    {"id", R"("id-1")"},
    {"categoryName", R"("categoryName-1")"},
    {"scenarioName", R"("scenarioName-1")"},
    {"typeName", R"("typeName-1")"},
    {"isPaid", R"(true)"},
    {"remTotal", R"(1.25)"},
    {"totalPriceSum", R"(1.25)"},
    {"discountPriceSum", R"(1.25)"},
    {"vatPriceSum", R"(1.25)"},
    {"otvPriceSum", R"(1.25)"},
    {"taxTotal", R"(1.25)"},
    {"totalTaxesIncluded", R"(1.25)"},
    {"subTotalPrice", R"(1.25)"},
    {"total", R"(1.25)"},
    {"insurancePrice", R"(1.25)"},
    {"shippingPrice", R"(1.25)"},
    {"netTotalSum", R"(1.25)"},
    {"tevkifatPriceSum", R"(1.25)"},
    {"isDraft", R"(true)"},
    {"currencyName", R"("currencyName-1")"},
    {"currencyCode", R"("currencyCode-1")"},
    {"currencySymbol", R"("currencySymbol-1")"},
    {"accommodationPriceSum", R"(1.25)"},
    {"withholdingPriceSum", R"(1.25)"},
    {"specialCommunicationPriceSum", R"(1.25)"},
    {"dueDate", R"("2024-03-05T14:07:09.000Z")"},
    {"createdOn", R"("2024-03-05T14:07:09.000Z")"},
    {"direction", R"(20)"},
    {"isOnlineSale", R"(true)"},
    {"actVknTckn", R"("actVknTckn-1")"},
    {"actName", R"("actName-1")"},
    {"actTaxOfficeName", R"("actTaxOfficeName-1")"},
    {"status", R"(21)"},
    {"previousStatus", R"(-100)"},
    {"statusName", R"("statusName-1")"},
    {"statusNote", R"("statusNote-1")"},
    {"previousStatusName", R"("previousStatusName-1")"},
    {"previousStatusNote", R"("previousStatusNote-1")"},
    {"ettn", R"("ettn-1")"},
    {"envelopeUUID", R"("envelopeUUID-1")"},
    {"integratorSentOn", R"("2024-03-05T14:07:09.000Z")"},
    {"integratorSendStatusDescription", R"("integratorSendStatusDescription-1")"},
    {"integratorSendStatus", R"(7)"},
    {"integratorSendCount", R"(7)"},
    {"integratorStatusDescription", R"("integratorStatusDescription-1")"},
    {"marketplaceOrderId", R"("marketplaceOrderId-1")"},
    {"marketplaceType", R"(20)"},
    {"docNo", R"("docNo-1")"},
    {"orderNo", R"(7)"},
    {"rejectReason", R"("rejectReason-1")"},
    {"isRejected", R"(true)"},
    {"hasPublicLink", R"(true)"},
    {"deliveryDate", R"("2024-03-05T14:07:09.000Z")"},
    {"invoiceDeliveryTermId", R"(7)"},
    {"declaredForCarriageValueAmount", R"(1.25)"},
    {"insuranceValueAmount", R"(1.25)"},
    {"payeeIban", R"("payeeIban-1")"},
    {"payeeVknTckn", R"("payeeVknTckn-1")"},
    {"canCancellable", R"(true)"},
    {"canCancellationRollback", R"(true)"},
    {"correlatedDespatchIds", R"(["d-1","d-2"])"},
    {"canBeDiscarded", R"(true)"},
    {"canBeDiscardReverted", R"(true)"},
};

// Every key in declared order, each with a value of its wire type.
const KeyValue kOutgoingInvoiceCreateDtoFields[] = {
    {"dueDate", R"("2024-03-05T14:07:09.000Z")"},
    {"companyPeriodId", R"("companyPeriodId-1")"},
    {"scenario", R"(20)"},
    {"type", R"(10)"},
    {"issueDate", R"("2024-03-05T14:07:09.000Z")"},
    {"description", R"("description-1")"},
    {"actId", R"("actId-1")"},
    {"actName", R"("actName-1")"},
    {"actTaxOfficeName", R"("actTaxOfficeName-1")"},
    {"isDefaultAct", R"(true)"},
    {"actCountryId", R"(7)"},
    {"actFullAddress", R"("actFullAddress-1")"},
    {"currencyId", R"(949)"},
    {"currencyExchangeRate", R"(1.25)"},
    {"templateId", R"("templateId-1")"},
    {"invoiceItemNamePreference", R"(40)"},
    {"actAddressId", R"("actAddressId-1")"},
    {"actDeliveryAddressId", R"("actDeliveryAddressId-1")"},
    {"companyAddressId", R"("companyAddressId-1")"},
    {"companyContactAddressId", R"("companyContactAddressId-1")"},
    {"receiverPkAlias", R"("receiverPkAlias-1")"},
    {"payeeIban", R"("payeeIban-1")"},
    {"payeeVknTckn", R"("payeeVknTckn-1")"},
    {"paymentMeanCodeId", R"(7)"},
    {"eArchiveSendingType", R"(30)"},
    {"deliveryDate", R"("2024-03-05T14:07:09.000Z")"},
    {"invoiceDeliveryTermId", R"(7)"},
    {"insurancePrice", R"(1.25)"},
    {"shippingPrice", R"(1.25)"},
    {"despatchDocRefs", R"([{"type":20,"docNo":"IRS2024000000003"}])"},
    {"sgkDocRef", R"({"type":10})"},
    {"chargeDocRef", R"({"numberPlate":"34ABC123"})"},
    {"originalInvoiceId", R"("originalInvoiceId-1")"},
};

// The fields as one JSON object, in the table's order or the other way round.
std::string objectText(std::span<const KeyValue> fields, bool reversed)
{
    // With no fields the loop is never entered and the result is {}, so the subtraction below is
    // not reached with a size of zero.
    std::string text = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // For three fields in reverse, i = 0, 1, 2 picks rows 2, 1, 0. Only the outer keys change
        // places; a nested object or array inside a value keeps its own order.
        const KeyValue &field = fields[reversed ? fields.size() - 1 - i : i];
        // The comma depends on i and not on the row picked, so the first key written has none in
        // either direction.
        text += (i == 0 ? "\"" : ",\"") + std::string(field.key) + "\":" + field.json;
    }
    return text + "}";
}

// Every step-th field of the table from the first, kept in its order.
std::vector<KeyValue> everyNth(std::span<const KeyValue> fields, std::size_t step)
{
    std::vector<KeyValue> kept;
    // The step must be at least 1, or i would never advance. From the 81 invoice rows, step 2
    // keeps 41, step 3 keeps 27 and step 7 keeps 12, the last of them row 77.
    for (std::size_t i = 0; i < fields.size(); i += step)
        kept.push_back(fields[i]);
    return kept;
}

// The entries as a record's array of keys and values.
std::string arrayText(std::span<const KeyValue> entries)
{
    // Keys and values alternate in one flat array, so a docNo row gives ["docNo","docNo-1"].
    // Unlike an object built from the table, this form is used here to repeat a key.
    std::string text = "[";
    // A length of 1 means that just the opening bracket has been written, which marks the first
    // entry, the one without a leading comma.
    for (const KeyValue &entry : entries)
        text += (text.size() == 1 ? "\"" : ",\"") + std::string(entry.key) + "\"," + entry.json;
    return text + "]";
}

} // namespace

// A read finds each given value's slot among the slots of the keys given, in declared order with
// fields left out between them or in any other order; a row of more entries than a row of the
// widest record gives, a key given again and again among them, reads the same, the last value of
// a key kept.
TEST(InvoiceKeyOrder, InvoiceDtoReadsEachGivenKeyIntoItsField)
{
    // Step 1 leaves nothing out, and the larger steps leave gaps of one, two and six fields
    // between neighbouring keys.
    for (const std::size_t step :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7)}) {
        const std::vector<KeyValue> given = everyNth(kInvoiceDtoFields, step);
        // Serves as the expected text for both reads below. Reversed input must still come out in
        // declared order, and the keys left out by the step must not reappear with a null or a
        // default.
        const std::string declared = objectText(given, false);
        EXPECT_TRUE(writesAs(readRecord<InvoiceDto>(declared), declared)) << "every " << step;
        EXPECT_TRUE(writesAs(readRecord<InvoiceDto>(objectText(given, true)), declared))
            << "every " << step << ", reversed";
    }
    // Every field, then docNo again and again: more entries than the stack keeps.
    std::vector<KeyValue> entries(std::begin(kInvoiceDtoFields), std::end(kInvoiceDtoFields));
    // 81 rows, 40 repeats and one closing entry make 122 entries in all.
    entries.insert(entries.end(), 40, KeyValue {"docNo", R"("stale")"});
    // The closing entry brings docNo back to the table's value, so the whole table can serve as
    // the expected text, and a "stale" left in the field would show as a difference.
    entries.push_back({"docNo", R"("docNo-1")"});
    EXPECT_TRUE(
        writesAs(readRecord<InvoiceDto>(arrayText(entries)), objectText(kInvoiceDtoFields, false)));
}

TEST(InvoiceKeyOrder, InvoiceDtoWritesEveryKeyInDeclaredOrder)
{
    // Pins the table's length at compile time, so a row lost or added by accident stops the build.
    // A deliberate change to the table has to change this number as well.
    static_assert(std::size(kInvoiceDtoFields) == 81);
    // Reading from reversed keys means that the order of the output cannot simply be the order of
    // the input carried through.
    const auto row = readRecord<InvoiceDto>(objectText(kInvoiceDtoFields, true));
    EXPECT_TRUE(writesAs(row, objectText(kInvoiceDtoFields, false)))
        << "read from the keys in reverse order, written in declared order";
}

TEST(InvoiceKeyOrder, OutgoingInvoiceCreateDtoWritesEveryKeyInDeclaredOrder)
{
    // Guards the table's length in the same way for the create record, whose rows also hold a list
    // of records and two nested records.
    static_assert(std::size(kOutgoingInvoiceCreateDtoFields) == 33);
    const auto draft
        = readRecord<OutgoingInvoiceCreateDto>(objectText(kOutgoingInvoiceCreateDtoFields, true));
    // The nested values give just some of their keys, such as sgkDocRef with its type alone, and
    // must come back with no others added.
    EXPECT_TRUE(writesAs(draft, objectText(kOutgoingInvoiceCreateDtoFields, false)));
}
