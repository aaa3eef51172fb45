/*
 * Pins down the JSON that invoice records read and write, by building records or reading them from
 * text and comparing what comes back out. Two comparisons carry the checks: written() yields text
 * for an exact match, while writesAs() compares parsed values together with key order and is used
 * where a record holds reals such as 12.5. Several tests build the same builder more than once, so
 * the output before and after one change can be set side by side. Each test makes its own records
 * and builders, so none depends on another having run.
 */
#include "tests/api/invoice/WireMatch.h"

#include "api/records/invoice/InvoiceCalculateParams.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefCreateOrUpdateDto.h"
#include "api/records/invoice/InvoiceDirectionStaticsDto.h"
#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceItemSchemaDto.h"
#include "api/records/invoice/InvoiceItemUpdateDto.h"
#include "api/records/invoice/InvoiceModel.h"
#include "api/records/invoice/InvoiceSchemaDto.h"
#include "api/records/invoice/InvoiceSchemaUpdateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/InvoiceStaticsBaseDto.h"
#include "api/records/invoice/InvoiceStaticsDto.h"
#include "api/records/invoice/InvoiceStatusesAndCountsDto.h"
#include "api/records/invoice/InvoiceTaxDetails.h"
#include "api/records/invoice/InvoiceTaxSubTotalModel.h"
#include "api/records/invoice/InvoiceUblExportParamDto.h"
#include "api/records/invoice/InvoiceUblFilterDto.h"
#include "api/records/invoice/MultipleOutgoingSaveAndSendToProviderDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/records/invoice/OutgoingInvoiceUpdateDto.h"
#include "api/records/invoice/PublicLinkCreateDto.h"
#include "api/serialization/ArgumentError.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(InvoiceWire, ANestedFieldReadThroughItsBuilderGoesOutAsAnEmptyObject)
{
    // The three builders below cover a nested record, nesting two levels deep, and lists. In each,
    // the accessor itself creates the value, so code that merely looks at a nested field changes
    // the request body.
    InvoiceItemCreateDtoBuilder item;
    item.setInvoiceId("inv-1");
    EXPECT_EQ(written(item.build()), R"({"invoiceId":"inv-1"})") << "never touched: no key";
    // The returned builder is discarded on purpose: the call alone makes the key appear as {} in
    // the next build.
    item.invoiceItemDeliveryDetail();
    EXPECT_EQ(written(item.build()), R"({"invoiceId":"inv-1","invoiceItemDeliveryDetail":{}})");

    // The chained call creates two levels at once: all becomes an object, and inside it the list
    // becomes []. today is left alone, so it stays absent while its siblings are written.
    InvoiceStaticsBaseDtoBuilder statistics;
    statistics.week();
    statistics.all().invoiceDirectionStatics();
    const InvoiceStaticsBaseDto built = statistics.build();
    // This has to be an ASSERT, because the next line dereferences the value and must not run when
    // it is absent.
    ASSERT_TRUE(built.week());
    EXPECT_EQ(*built.week(), InvoiceStaticsDtoBuilder().build());
    EXPECT_FALSE(built.today());
    EXPECT_EQ(written(built), R"({"week":{},"all":{"invoiceDirectionStatics":[]}})");

    OutgoingInvoiceCreateDtoBuilder draft;
    EXPECT_EQ(written(draft.build()), "{}");
    // sgkDocRef is touched first but written second: keys follow the record's own field order, not
    // the order of the builder calls.
    draft.sgkDocRef();
    draft.despatchDocRefs();
    EXPECT_EQ(written(draft.build()), R"({"despatchDocRefs":[],"sgkDocRef":{}})")
        << "chargeDocRef was never touched";

    // A list behaves like a nested record here: absent until its accessor is called, then written
    // as [] even though nothing was added.
    InvoiceCalculateParamsBuilder calculation;
    EXPECT_EQ(written(calculation.build()), "{}");
    calculation.items();
    EXPECT_EQ(written(calculation.build()), R"({"items":[]})");
}

TEST(InvoiceWire, LineUpdateKeepsTheSharedFieldsAndDropsTheDeliveryDetails)
{
    // The fragment has no braces, so each case below can append its own trailing keys after a
    // comma. The reals keep their decimal point because Boost.JSON does not treat an integer 2 and
    // a real 2.0 as equal.
    const std::string shared
        = R"("invoiceId":"inv-1","stockId":"stk-7","name":"Kalem","measureUnitId":"adet",)"
          R"("quantity":2.0,"unitPrice":12.5,"vatPercent":0.2,"discountPercent":0.0,)"
          R"("tevkifatRatio":0.5,"tevkifatCode":"601","otvTaxCode":0,"isVatIncluded":false)";
    // The weight is read from the integer 3 but expected back as 3.0, since the field holds a
    // real. handlingCode enters as null and leaves no key behind.
    const auto create = readRecord<InvoiceItemCreateDto>(
        "{" + shared
        + R"(,"invoiceItemDeliveryDetail":{"handlingCode":null,"netWeightMeasure":3}})");
    EXPECT_TRUE(writesAs(
        create, "{" + shared + R"(,"invoiceItemDeliveryDetail":{"netWeightMeasure":3.0}})"))
        << "a null member is left out on the way back";

    // The delivery details are present in this input too. The update record does not know the key,
    // so reading skips it without an error and only id follows the shared fields on the way out.
    const auto update = readRecord<InvoiceItemUpdateDto>(
        "{" + shared + R"(,"invoiceItemDeliveryDetail":{"netWeightMeasure":3},"id":"line-4"})");
    EXPECT_TRUE(writesAs(update, "{" + shared + R"(,"id":"line-4"})"))
        << "the update has no delivery details";
}

TEST(InvoiceWire, LikeNamedKeysKeepTheTypesTheBackendGivesThem)
{
    // Each row names a different record type, so the read is wrapped in a function that takes and
    // returns nothing; the decoded value is dropped and only the presence of an exception counts.
    struct Case
    {
        const char *what;
        std::function<void()> read;
        bool reads;
    };
    // Keys with the same name differ in type between records: an exchange rate of 1.5 is refused
    // on a schema line but accepted on the schema itself, and scenario 100 is refused on a
    // statistics row but accepted on a count row. Unknown keys are skipped silently, so a refusal
    // also shows that the record knows the key.
    const Case cases[] = {
        {"schema line exchange rate is an integer",
         [] { readRecord<InvoiceItemSchemaDto>(R"({"currencyExchangeRate":1.5})"); }, false},
        {"schema line exchange rate 2",
         [] { readRecord<InvoiceItemSchemaDto>(R"({"currencyExchangeRate":2})"); }, true},
        {"statistics row scenario is a text",
         [] { readRecord<InvoiceDirectionStaticsDto>(R"({"scenario":100})"); }, false},
        {"statistics row scenario text",
         [] { readRecord<InvoiceDirectionStaticsDto>(R"({"scenario":"EArsiv"})"); }, true},
        {"count row scenario is an enum number",
         [] { readRecord<InvoiceStatusesAndCountsDto>(R"({"scenario":100})"); }, true},
        {"statistics total price takes an integer",
         [] { readRecord<InvoiceStaticsDto>(R"({"totalPrice":5})"); }, true},
        {"statistics total quantity is an integer",
         [] { readRecord<InvoiceStaticsDto>(R"({"totalQuantity":5.5})"); }, false},
        {"schema exchange rate is a decimal",
         [] { readRecord<InvoiceSchemaDto>(R"({"currencyExchangeRate":1.5})"); }, true},
        {"draft currency id is an integer",
         [] { readRecord<OutgoingInvoiceCreateDto>(R"({"currencyId":"949"})"); }, false},
    };
    // EXPECT rather than ASSERT lets the loop go on after a failing row, and the row's text tells
    // which one failed. An exception of an unrelated type fails the row as well.
    for (const Case &c : cases) {
        if (c.reads)
            EXPECT_NO_THROW(c.read()) << c.what;
        else
            EXPECT_THROW(c.read(), DeserializationError) << c.what;
    }

    const auto line = readRecord<InvoiceItemDto>(R"({"currencyId":949})");
    EXPECT_EQ(line.currencyId(), 949.0);
    // The JSON kind is inspected directly, because the numeric comparison above would hold for an
    // integer 949 just as well.
    EXPECT_TRUE(
        serializers().writeValue(line, InvoiceItemDto::fullType()).at("currencyId").is_double())
        << "a line's currency id is a decimal, the invoice's an integer";
}

TEST(InvoiceWire, KeysSpeltLikeTheirNeighboursAreUnknown)
{
    // The first key differs from the real one by a single letter, so its list is dropped without
    // an error. The second key is spelt exactly and keeps its value, which shows that the document
    // around the misspelt key was still read.
    const auto model = readRecord<InvoiceModel>(
        R"({"specialCommunicationTaxDetails":[{"percent":0.1}],"specialCommunicationPriceSum":4})");
    EXPECT_FALSE(model.specialCommunicationsTaxDetails())
        << "the list key has an s after Communication";
    EXPECT_EQ(model.specialCommunicationPriceSum(), 4.0);

    const auto schema
        = readRecord<InvoiceSchemaDto>(R"({"currencyExchangeId":949,"name":"Aylık"})");
    EXPECT_FALSE(schema.currencyExhangeId()) << "the backend spells it without the c";
    // The same number under the exact key does arrive, so the empty field above is due to the
    // spelling and not to the value.
    EXPECT_EQ(
        readRecord<InvoiceSchemaUpdateDto>(R"({"currencyExhangeId":949})").currencyExhangeId(),
        949);

    // Both tax records get the same two keys and each keeps just one of them: the subtotal keeps
    // name, the details keep taxExemptCode. They look alike but cannot stand in for each other.
    const auto subTotal
        = readRecord<InvoiceTaxSubTotalModel>(R"({"taxExemptCode":"301","name":"KDV"})");
    EXPECT_EQ(written(subTotal), R"({"name":"KDV"})");
    const auto details = readRecord<InvoiceTaxDetails>(R"({"taxExemptCode":"301","name":"KDV"})");
    EXPECT_EQ(written(details), R"({"taxExemptCode":"301"})");
}

TEST(InvoiceWire, ArchiveExportTakesTheFilterBuilderItKeeps)
{
    // The filter is filled through its own builder first, as a form would hold it, and is handed
    // to the request later.
    InvoiceUblFilterDtoBuilder kept;
    kept.setCompanyPeriodId("period-2024")
        .setCriteriaStr("ACME")
        .setDirection(InvoiceDirection::Incoming)
        .setIssueDateStart(DateTime::utc(2024, 3, 1))
        .setIssueDateEnd(DateTime::utc(2024, 3, 31, 23, 59, 59));
    // Setting nullopt withdraws the direction chosen above, so the filter in the expected text has
    // no direction key rather than a null.
    kept.setDirection(std::nullopt);

    InvoiceUblExportParamDtoBuilder request;
    EXPECT_EQ(written(request.build()), "{}") << "no filter unless one is given";
    // setFilter takes the builder, not a built record. kept has been moved from after this call
    // and is not used again. includePdf is set to false and still written, because false is a
    // value and not an absence.
    request.setCompanyPeriodId("period-2024")
        .setIncludeExcel(true)
        .setIncludePdf(false)
        .setIncludeUbl(true)
        .setFilter(std::move(kept));
    EXPECT_EQ(written(request.build()),
              R"({"companyPeriodId":"period-2024","includeExcel":true,"includePdf":false,)"
              R"("includeUbl":true,"filter":{"companyPeriodId":"period-2024","criteriaStr":"ACME",)"
              R"("issueDateStart":"2024-03-01T00:00:00.000Z",)"
              R"("issueDateEnd":"2024-03-31T23:59:59.000Z"}})");
}

TEST(InvoiceWire, DraftCreateAndUpdateDifferOnlyInIdAndOriginalInvoice)
{
    const std::string header
        = R"("companyPeriodId":"period-2024","scenario":100,"type":10,)"
          R"("issueDate":"2024-03-05T14:07:09.000Z","actName":"Ayşe Yılmaz","shippingPrice":0.0)";
    // The empty despatchDocRefs list is part of the check: a list read as [] has to come back as
    // [] and not vanish.
    const std::string refs = R"("despatchDocRefs":[],"chargeDocRef":{"numberPlate":"34ABC123"})";
    // Both records read the same text, ending in originalInvoiceId and id. What differs on the way
    // out therefore comes from the record types alone.
    const auto create = readRecord<OutgoingInvoiceCreateDto>(
        "{" + header + "," + refs + R"(,"originalInvoiceId":"inv-9","id":"draft-1"})");
    const auto update = readRecord<OutgoingInvoiceUpdateDto>(
        "{" + header + "," + refs + R"(,"originalInvoiceId":"inv-9","id":"draft-1"})");
    EXPECT_TRUE(writesAs(create, "{" + header + "," + refs + R"(,"originalInvoiceId":"inv-9"})"))
        << "a create has no id";
    // Position matters because writesAs() compares key order: id is last in the input, yet must
    // come out between shippingPrice and despatchDocRefs.
    EXPECT_TRUE(writesAs(update, "{" + header + R"(,"id":"draft-1",)" + refs + "}"))
        << "an update puts id after shippingPrice and has no originalInvoiceId";
}

TEST(InvoiceWire, ALocalTimeAnywhereInADraftFailsTheWholeWrite)
{
    OutgoingInvoiceCreateDtoBuilder draft;
    draft.setIssueDate(DateTime::utc(2024, 3, 5, 14, 7, 9));
    // The local time sits in a nested record while the draft's own issue date is in UTC, so the
    // failure must come from the nested field. Setting it is accepted; the exception arises only
    // in the build and write below.
    draft.sgkDocRef()
        .setIssueDate(DateTime::local(2024, 3, 1, 9, 0))
        .setType(SgkDocRefTypes::Other);
    // A try block is used instead of EXPECT_THROW because the argument name and message are
    // checked too. ADD_FAILURE is reached only if the write returns normally.
    try {
        written(draft.build());
        ADD_FAILURE() << "a local time was written";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), "dateTime");
        EXPECT_STREQ(error.what(), "Must be in utc for serialization.");
    }
    // sgkDocRef() returns the builder that already exists, so replacing the date keeps the type
    // set earlier, and 70 still appears in the output.
    draft.sgkDocRef().setIssueDate(DateTime::utc(2024, 3, 1, 9, 0));
    EXPECT_EQ(written(draft.build()),
              R"({"issueDate":"2024-03-05T14:07:09.000Z",)"
              R"("sgkDocRef":{"issueDate":"2024-03-01T09:00:00.000Z","type":70}})");
}

TEST(InvoiceWire, RequestsLeaveOutWhatTheAppNeverSets)
{
    MultipleOutgoingSaveAndSendToProviderDtoBuilder signing;
    signing.setCompanyId("cmp-1").setInvoiceSvcProviderRegistrationId("reg-1");
    // The ids are added last but written between the two registration fields, again in the
    // record's field order. add() returns the list builder, which is what allows the chain.
    signing.invoiceIds().add("inv-1").add("inv-2");
    EXPECT_EQ(written(signing.build()),
              R"({"companyId":"cmp-1","invoiceIds":["inv-1","inv-2"],)"
              R"("invoiceSvcProviderRegistrationId":"reg-1"})");

    PublicLinkCreateDtoBuilder link;
    link.setType(PublicLinkType::ActExtract).setCompanyId("cmp-1").setReferenceId("act-42");
    link.additionalDocRefs().add("doc-1");
    // Clearing differs from emptying: after nullopt the key is gone, whereas a list that was
    // touched and left empty would go out as [].
    link.setAdditionalDocRefs(std::nullopt);
    const PublicLinkCreateDto request = link.build();
    EXPECT_FALSE(request.additionalDocRefs()) << "clearing the list drops it";
    EXPECT_EQ(written(request), R"({"type":2,"companyId":"cmp-1","referenceId":"act-42"})");
}
