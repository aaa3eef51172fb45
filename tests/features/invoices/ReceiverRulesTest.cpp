/*
 * Runs the receiver rules on plain values, so no backend, form or draft is involved. The rules
 * settle the scenario, the document number template, the invoice type and the issue date for a
 * picked act, and tell when the act's stored scenario has to change. Larger rules are driven by
 * tables of cases whose name is printed when a check fails. The scenario and type rules return a
 * choice with a keep flag, a missing flag and a value, and the tests compare all three, because a
 * caller needs to tell "leave the draft alone" from "nothing valid exists".
 */
#include "features/invoices/outgoing/ReceiverRules.h"

#include "api/records/act/ActDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/serialization/Iso8601.h"

#include <gtest/gtest.h>

using namespace brantel;
using api::InvoiceScenarios;
using api::InvoiceTypes;

namespace {

// Leaving out the second argument gives a customer known to be domestic. Passing std::nullopt
// instead leaves the flag unset, which the sync rule treats differently from false.
api::ActDto act(std::optional<InvoiceScenarios> scenario, std::optional<bool> abroad = false)
{
    api::ActDtoBuilder builder;
    builder.setId(std::string("a1")).setScenario(scenario).setIsAbroadCustomer(abroad);
    return builder.build();
}

api::CompanyDocNoTemplateDto docTemplate(const char *id)
{
    return api::CompanyDocNoTemplateDtoBuilder().setId(std::string(id)).build();
}

} // namespace

// The issue date is the typed local time (10:00) in the form the app writes or without a zone;
// the registration is the backend's stamp of a moment.
TEST(ReceiverRules, RegistrationDateSwitchesOnlyForAnIssueDateBeforeTheRegistration)
{
    // Both texts name ten o'clock on the user's clock. The trailing Z does not turn the first into
    // a UTC moment for this rule, which is why both forms share the same expectations below.
    const auto typed = api::parseIso8601DateTime("2026-12-01T10:00:00.000Z");
    const auto typedWithoutZone = api::parseIso8601DateTime("2026-12-01T10:00:00");
    // Built from local time and then converted, so the comparison with the typed ten o'clock holds
    // in whatever time zone the test machine runs.
    const auto moment = [](int hour, int microsecond = 0) {
        return api::DateTime::local(2026, 12, 1, hour, 0, 0, microsecond).toUtc();
    };
    struct Case
    {
        const char *name;
        std::optional<api::DateTime> issueDate;
        std::optional<api::DateTime> registered;
        bool switches;
    };
    // The comparison is strict: 10:00:00.000000 against a registration at 10:00:00.000001
    // switches, while equal times do not. A missing date on either side also means no switch.
    const Case cases[] = {
        {"registered one microsecond later", typed, moment(10, 1), true},
        {"registered two hours later", typed, moment(12), true},
        {"registered at the typed time", typed, moment(10), false},
        {"registered two hours before", typed, moment(8), false},
        {"registered before", typed, api::DateTime::utc(2025, 1, 1), false},
        {"no zone, registered one microsecond later", typedWithoutZone, moment(10, 1), true},
        {"no zone, registered at the typed time", typedWithoutZone, moment(10), false},
        {"no registration date", typed, std::nullopt, false},
        {"no issue date", std::nullopt, moment(10), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(issuedBeforeRegistration(c.issueDate, c.registered), c.switches) << c.name;
}

TEST(ReceiverRules, ScenarioByRegistrationLockAndOfferedScenarios)
{
    const std::vector<InvoiceScenarios> eInvoice {InvoiceScenarios::Temel, InvoiceScenarios::Ticari,
                                                  InvoiceScenarios::Ihracat};
    const std::vector<InvoiceScenarios> eArchive {InvoiceScenarios::EArsiv,
                                                  InvoiceScenarios::Paper};
    struct Case
    {
        const char *name;
        std::optional<InvoiceScenarios> draft;
        std::vector<InvoiceScenarios> offered;
        bool isGibUser;
        bool isLocked;
        std::optional<InvoiceScenarios> stored;
        bool keep;
        bool missing;
        std::optional<InvoiceScenarios> scenario;
    };
    // Stored values differ from the first offered one wherever that matters, so the source of the
    // result is visible: the locked act stored as Temel ends as EArsiv, the first of its list,
    // while the unlocked one stays Temel although Temel is not offered. With an empty list the
    // choice is flagged missing, yet still carries the stored scenario.
    const Case cases[] = {
        {"draft scenario offered stays", InvoiceScenarios::EArsiv, eArchive, false, false,
         InvoiceScenarios::Temel, true, false, InvoiceScenarios::EArsiv},
        {"e-invoice user takes the stored scenario", std::nullopt, eInvoice, true, false,
         InvoiceScenarios::Ticari, false, false, InvoiceScenarios::Ticari},
        {"abroad customer takes Ihracat though only e-archive is offered", std::nullopt, eArchive,
         true, false, InvoiceScenarios::Ihracat, false, false, InvoiceScenarios::Ihracat},
        {"locked act takes the first offered", std::nullopt, eArchive, false, true,
         InvoiceScenarios::Temel, false, false, InvoiceScenarios::EArsiv},
        {"unlocked act takes the stored scenario", std::nullopt, eArchive, false, false,
         InvoiceScenarios::Temel, false, false, InvoiceScenarios::Temel},
        {"nothing offered",
         InvoiceScenarios::Temel,
         {},
         false,
         false,
         InvoiceScenarios::Temel,
         false,
         true,
         InvoiceScenarios::Temel},
    };
    for (const auto &c : cases) {
        const auto choice = receiverScenario(c.draft, c.offered, c.isGibUser, c.isLocked, c.stored);
        EXPECT_EQ(choice.keep, c.keep) << c.name;
        EXPECT_EQ(choice.missing, c.missing) << c.name;
        EXPECT_EQ(choice.scenario, c.scenario) << c.name;
    }
}

TEST(ReceiverRules, StoredScenarioFollowsTheRegistration)
{
    struct Case
    {
        const char *name;
        bool isGibUser;
        std::optional<api::ActDto> act;
        std::optional<InvoiceScenarios> sync;
    };
    // An empty sync means the stored act is left as it is. A change is expected only when the
    // abroad flag is a known false and the scenario is not Paper. A user's EArsiv then becomes
    // Temel, and Temel or no scenario of a non-user becomes EArsiv.
    const Case cases[] = {
        {"e-archive act became an e-invoice user", true, act(InvoiceScenarios::EArsiv),
         InvoiceScenarios::Temel},
        {"e-invoice act of a user stays", true, act(InvoiceScenarios::Temel), std::nullopt},
        {"e-invoice act of no user", false, act(InvoiceScenarios::Temel), InvoiceScenarios::EArsiv},
        {"act without scenario of no user", false, act(std::nullopt), InvoiceScenarios::EArsiv},
        {"e-archive act of no user stays", false, act(InvoiceScenarios::EArsiv), std::nullopt},
        {"paper act is never synced", false, act(InvoiceScenarios::Paper), std::nullopt},
        {"paper act of a user is never synced", true, act(InvoiceScenarios::Paper), std::nullopt},
        {"abroad customer is never synced", false, act(InvoiceScenarios::Ihracat, true),
         std::nullopt},
        {"unknown abroad flag is never synced", false, act(InvoiceScenarios::Temel, std::nullopt),
         std::nullopt},
        {"no act", true, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(actScenarioSync(c.isGibUser, c.act), c.sync) << c.name;
}

TEST(ReceiverRules, TemplateOfPaperInvoicesIsTheFirstPaperTemplate)
{
    // Two entries, so that taking the first can be told from taking the last.
    const api::List<api::CompanyDocNoTemplateDto> paper(
        std::vector {docTemplate("paper-1"), docTemplate("paper-2")});
    const auto byAct = docTemplate("act-default");
    EXPECT_EQ(receiverTemplate(InvoiceScenarios::Paper, paper, byAct)->id(), "paper-1");
    EXPECT_EQ(receiverTemplate(InvoiceScenarios::EArsiv, paper, byAct)->id(), "act-default");
    // With no paper template the result is empty; the act's default is not used as a substitute
    // for a paper invoice.
    EXPECT_FALSE(receiverTemplate(InvoiceScenarios::Paper, {}, byAct));
}

TEST(ReceiverRules, TypeByValidTypesDefaultAndTheSgkReceiver)
{
    // Satis stands second on purpose: a result of Satis proves that the default was looked up, not
    // that the first entry was taken.
    const std::vector<InvoiceTypes> withSatis {InvoiceTypes::Istisna, InvoiceTypes::Satis,
                                               InvoiceTypes::Sgk};
    const std::vector<InvoiceTypes> withoutSatis {InvoiceTypes::Istisna, InvoiceTypes::Iade};
    // The default type is handed over as a number, not as an enum value.
    const std::int64_t satis = 10;
    struct Case
    {
        const char *name;
        std::vector<InvoiceTypes> valid;
        std::optional<InvoiceTypes> draft;
        std::optional<std::string> taxNumber;
        bool keep;
        bool missing;
        std::optional<InvoiceTypes> type;
    };
    // A valid draft type wins first. Otherwise the SGK number yields Sgk, but only while the
    // default is among the valid types; without it the first entry is used, here Istisna. An empty
    // list gives missing and no type, unlike the scenario rule, which still returns the stored
    // value.
    const Case cases[] = {
        {"draft type valid stays", withSatis, InvoiceTypes::Istisna, "1234567890", true, false,
         InvoiceTypes::Istisna},
        {"default type", withSatis, std::nullopt, "1234567890", false, false, InvoiceTypes::Satis},
        {"SGK receiver with the default valid", withSatis, InvoiceTypes::Iade, sgkReceiverTaxNumber,
         false, false, InvoiceTypes::Sgk},
        {"default not valid takes the first, even for the SGK receiver", withoutSatis, std::nullopt,
         sgkReceiverTaxNumber, false, false, InvoiceTypes::Istisna},
        {"no valid type", {}, InvoiceTypes::Satis, "1234567890", false, true, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto choice = receiverType(c.valid, c.draft, satis, c.taxNumber);
        EXPECT_EQ(choice.keep, c.keep) << c.name;
        EXPECT_EQ(choice.missing, c.missing) << c.name;
        EXPECT_EQ(choice.type, c.type) << c.name;
    }
}

TEST(ReceiverRules, TemplateDateRaisesAnEarlierIssueDateOnly)
{
    const auto lastDoc = api::DateTime::utc(2026, 12, 5, 8, 30);
    const auto wallClock = apiWallClock(lastDoc);
    EXPECT_EQ(raisedIssueDate(wallClock.toUtc(), lastDoc), std::nullopt) << "equal stays";
    // One microsecond before the last document's wall clock is the smallest step that must be
    // raised, and the result is exactly that wall clock.
    const auto earlier
        = api::DateTime::fromMicrosecondsSinceEpoch(wallClock.microsecondsSinceEpoch() - 1, true);
    EXPECT_EQ(raisedIssueDate(earlier, lastDoc), wallClock);
    // Sixty million microseconds are one minute, so this date is already past the last document
    // and stays.
    const auto later = api::DateTime::fromMicrosecondsSinceEpoch(
        wallClock.microsecondsSinceEpoch() + 60'000'000, true);
    EXPECT_EQ(raisedIssueDate(later, lastDoc), std::nullopt);
    // With either date absent there is nothing to compare, and the issue date is left as it is.
    EXPECT_EQ(raisedIssueDate(std::nullopt, lastDoc), std::nullopt);
    EXPECT_EQ(raisedIssueDate(earlier, std::nullopt), std::nullopt);
}

TEST(ReceiverRules, DatesAreShownInTurkishAndAsTheWallClock)
{
    // Noon UTC is the same day in every zone within eleven hours of it.
    EXPECT_EQ(turkishLongDate(api::DateTime::utc(2026, 3, 9, 12)), "09 Mart 2026");
    // The digits are printed as they stand, 14:05, with no shift to the machine's zone; only the
    // month and hour are padded to two places.
    EXPECT_EQ(wallClockDateTimeText(api::DateTime::utc(2026, 3, 9, 14, 5)), "09/03/2026 14:05");
}
