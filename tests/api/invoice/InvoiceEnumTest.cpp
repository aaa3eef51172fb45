/*
 * Checks how the invoice enums cross the JSON boundary in both directions. Reading goes through
 * the shared serializers under the enum's registered name, and a value that matches neither a
 * member's number nor its exact name becomes the enum's last member instead of an error. Writing
 * gives the member's number, whether the enum stands alone, fills a record's field or sits in a
 * list. The two helpers hide the enum type behind strings and JSON values, so one table can cover
 * many enums.
 */
#include "tests/api/TestJson.h"

#include "api/records/invoice/GibAliasTypes.h"
#include "api/records/invoice/InvoiceDirection.h"
#include "api/records/invoice/InvoiceDocRefTypes.h"
#include "api/records/invoice/InvoiceEArchiveSendingTypes.h"
#include "api/records/invoice/InvoicePreferenceModel.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceSchemaAdditionalDocTypes.h"
#include "api/records/invoice/InvoiceStatuses.h"
#include "api/records/invoice/InvoiceStatusesAndCountsDto.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/records/invoice/OtvTaxCodes.h"
#include "api/records/invoice/PublicLinkType.h"
#include "api/records/invoice/SgkDocRefTypes.h"
#include "api/records/invoice/TaxExempReasonTypes.h"
#include "api/records/invoice/TaxExemptReasonCodeLists.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// Reads one wire value as the enum registered under its own name and gives the member's name.
template<class E> std::string readMember(const std::string &wire, const char *enumName)
{
    // The type E and the registered name are passed separately and nothing here ties them
    // together, so a caller must give a matching pair. The wire text is parsed as JSON first: 10
    // arrives as a number, "10" with its quotes as a string.
    const auto member = serializers().readValue<E>(json(wire), FullType(enumName));
    // An empty result gets a text of its own, so it shows up as an ordinary mismatch in the table
    // and is never dereferenced.
    return member ? std::string(enumMemberName(*member)) : "absent";
}

// Returns the JSON value and not its text, so a number written as a string would not equal the
// expected integer.
template<class E> boost::json::value writeMember(E member, const char *enumName)
{
    return serializers().writeValue(member, FullType(enumName));
}

} // namespace

TEST(InvoiceEnums, ReadNumbersAndExactNamesAndFallBackToTheLastMember)
{
    struct Case
    {
        // Every readMember<E> has this one signature, which lets rows for different enums share an
        // array.
        std::string (*read)(const std::string &, const char *);
        const char *enumName;
        const char *wire;
        const char *member;
    };
    // The InvoiceStatuses rows show the rule: 10 matches Draft by number and "Sent" matches by
    // name, while 99, lower-case "sent", a quoted "10" and true all end at Cancelled. The same
    // fallback turns scenario 55 into Paper and direction 0 into Outgoing. A member appended to
    // one of these enums moves its fallback, and the rows here must follow.
    const Case cases[] = {
        {readMember<InvoiceStatuses>, "InvoiceStatuses", "10", "Draft"},
        {readMember<InvoiceStatuses>, "InvoiceStatuses", "21", "Saved"},
        {readMember<InvoiceStatuses>, "InvoiceStatuses", "-100", "Cancelled"},
        {readMember<InvoiceStatuses>, "InvoiceStatuses", "99", "Cancelled"},
        {readMember<InvoiceStatuses>, "InvoiceStatuses", R"("Sent")", "Sent"},
        {readMember<InvoiceStatuses>, "InvoiceStatuses", R"("sent")", "Cancelled"},
        {readMember<InvoiceStatuses>, "InvoiceStatuses", R"("10")", "Cancelled"},
        {readMember<InvoiceStatuses>, "InvoiceStatuses", "true", "Cancelled"},
        {readMember<InvoiceScenarios>, "InvoiceScenarios", "100", "EArsiv"},
        {readMember<InvoiceScenarios>, "InvoiceScenarios", "55", "Paper"},
        {readMember<InvoiceTypes>, "InvoiceTypes", "60", "Iade"},
        {readMember<InvoiceTypes>, "InvoiceTypes", "999", "InstantCharge"},
        {readMember<InvoiceDirection>, "InvoiceDirection", "10", "Incoming"},
        {readMember<InvoiceDirection>, "InvoiceDirection", "0", "Outgoing"},
        {readMember<InvoiceEArchiveSendingTypes>, "InvoiceEArchiveSendingTypes", "10",
         "Electronic"},
        {readMember<InvoiceDocRefTypes>, "InvoiceDocRefTypes", "10", "Iade"},
        {readMember<InvoiceDocRefTypes>, "InvoiceDocRefTypes", "20", "Iade"},
        {readMember<InvoiceDocRefTypes>, "InvoiceDocRefTypes", R"("Return")", "Iade"},
        {readMember<InvoiceSchemaAdditionalDocTypes>, "InvoiceSchemaAdditionalDocTypes", "1",
         "SgkDocRef"},
        {readMember<InvoiceSchemaAdditionalDocTypes>, "InvoiceSchemaAdditionalDocTypes", "3",
         "ChargeDocRef"},
        {readMember<SgkDocRefTypes>, "SgkDocRefTypes", "30", "Optic"},
        {readMember<SgkDocRefTypes>, "SgkDocRefTypes", "35", "Other"},
        {readMember<OtvTaxCodes>, "OtvTaxCodes", "0", "None"},
        {readMember<OtvTaxCodes>, "OtvTaxCodes", "20", "GazozAlkolTutun"},
        {readMember<OtvTaxCodes>, "OtvTaxCodes", "80", "MotorluTasit"},
        {readMember<TaxExempReasonTypes>, "TaxExempReasonTypes", "10", "Vat"},
        {readMember<TaxExempReasonTypes>, "TaxExempReasonTypes", "30", "Otv"},
        {readMember<TaxExemptReasonCodeLists>, "TaxExemptReasonCodeLists", "30", "IhracatKayitli"},
        {readMember<TaxExemptReasonCodeLists>, "TaxExemptReasonCodeLists", "50", "Otv"},
        {readMember<GibAliasTypes>, "GibAliasTypes", "0", "Gb"},
        {readMember<GibAliasTypes>, "GibAliasTypes", "7", "Pk"},
        {readMember<PublicLinkType>, "PublicLinkType", "2", "ActExtract"},
        {readMember<PublicLinkType>, "PublicLinkType", "6", "ShippingTemplate"},
    };
    // A mismatch does not end the loop, so the streamed enum name and wire text are what identify
    // the failing row.
    for (const Case &c : cases)
        EXPECT_EQ(c.read(c.wire, c.enumName), c.member) << c.enumName << " " << c.wire;
}

TEST(InvoiceEnums, WriteTheirWireNumbers)
{
    EXPECT_EQ(writeMember(InvoiceStatuses::Saved, "InvoiceStatuses"), 21);
    EXPECT_EQ(writeMember(InvoiceStatuses::Cancelled, "InvoiceStatuses"), -100);
    EXPECT_EQ(writeMember(OtvTaxCodes::None, "OtvTaxCodes"), 0) << "0 is a value, not absence";
    // Pk goes out as 1 although the table above also reads it from 7, and ChargeDocRef goes out as
    // 2 although it is also read from 3: a number replaced by the fallback is not restored on
    // writing.
    EXPECT_EQ(writeMember(GibAliasTypes::Pk, "GibAliasTypes"), 1);
    EXPECT_EQ(writeMember(InvoiceSchemaAdditionalDocTypes::ChargeDocRef,
                          "InvoiceSchemaAdditionalDocTypes"),
              2);

    InvoiceStatusesAndCountsDtoBuilder counts;
    counts.setStatus(InvoiceStatuses::Cancelled)
        .setDirection(InvoiceDirection::Outgoing)
        .setScenario(InvoiceScenarios::EArsiv);
    // Just the three keys set above appear, each with its number.
    EXPECT_EQ(written(counts.build()), R"({"status":-100,"direction":20,"scenario":100})");

    InvoicePreferenceModelBuilder preferences;
    // The list is filled in place through its parent builder, so build() takes in both entries
    // without a separate call to set the list.
    preferences.disabledInvoiceScenerios()
        .add(InvoiceScenarios::EArsiv)
        .add(InvoiceScenarios::Paper);
    EXPECT_EQ(written(preferences.build()), R"({"disabledInvoiceScenerios":[100,200]})");
}

TEST(InvoiceEnums, UnknownMembersInsideARecordListFallBackOneByOne)
{
    // The list mixes a known number, an exact name and an unknown number. The unknown 7 is
    // replaced where it stands, so the list keeps its three entries and their positions.
    const auto preferences = readRecord<InvoicePreferenceModel>(
        R"({"invoiceType":999,"disabledInvoiceScenerios":[10,"Kamu",7]})");
    EXPECT_EQ(preferences.invoiceType(), InvoiceTypes::InstantCharge);
    // Stops the test here if the list is absent, since the next line dereferences it.
    ASSERT_TRUE(preferences.disabledInvoiceScenerios());
    const auto &scenarios = *preferences.disabledInvoiceScenerios();
    ASSERT_EQ(scenarios.size(), 3u);
    EXPECT_EQ(scenarios.at(0), InvoiceScenarios::Temel);
    EXPECT_EQ(scenarios.at(1), InvoiceScenarios::Kamu);
    EXPECT_EQ(scenarios.at(2), InvoiceScenarios::Paper);
}
