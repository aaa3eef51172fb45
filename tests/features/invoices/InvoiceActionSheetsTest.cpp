/*
 * Checks which actions an invoice offers in a given state and what happens when one is tapped. The
 * first tests pass built invoices straight to the rule, label, card and payment functions and
 * compare the results with tables. The fixture tests open a sheet through InvoiceActionRunner
 * against a fake backend. Control there runs in one order: register the backend's replies, open()
 * an invoice, which fills route and model, tap an entry by its label, then look at the message,
 * the requests sent, the recorded hook calls and the modal stack. Store, stack, backend and calls
 * are shared by the steps of a test, so looping tests clear them between rounds.
 */
#include "features/invoices/InvoiceActionSheets.h"

#include "api/records/act/ActDto.h"
#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/invoices/InvoiceDetailsModel.h"
#include "features/invoices/InvoiceLabels.h"
#include "features/invoices/InvoicePaymentInfo.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "net/ApiClient.h"
#include "tests/features/invoices/FakeInvoiceSteps.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/Settled.h"
#include "ui_kit/Icons.h"
#include "ui_kit/modals/ModalRoute.h"

#include <QSignalSpy>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;
using api::InvoiceScenarios;
using api::InvoiceStatuses;
using api::InvoiceTypes;

namespace {

// Tests append the operation to these bases, so "/cancel-invoice" on this one gives
// "/api/app/outgoing-invoice/cancel-invoice". Some operations, such as "/draft-invoice-as-stream",
// exist under both bases, so the base in an expectation is what proves that the request went to
// the group of the invoice's direction.
const QString invoiceActionSheetsOutgoingBase = QStringLiteral("/api/app/outgoing-invoice");
const QString invoiceActionSheetsIncomingBase = QStringLiteral("/api/app/incoming-invoice");
// The i1 in this path is the id that invoiceOf sets. A test that opens an invoice with another id
// gets no brief from the reply registered for this path.
const QString briefPath = QStringLiteral("/api/app/invoice-query/i1/invoice-brief");

// An invoice of id i1 with the act a1; each case changes what it needs.
api::InvoiceDtoBuilder invoiceOf(std::optional<InvoiceStatuses> status,
                                 std::optional<InvoiceScenarios> scenario = InvoiceScenarios::Temel,
                                 api::InvoiceDirection direction = api::InvoiceDirection::Outgoing)
{
    // The builder is returned unbuilt so that a case can still add or override a field, as
    // setId("i2") and setActId(std::nullopt) do further down.
    api::InvoiceDtoBuilder builder;
    builder.setId("i1")
        .setActId("a1")
        .setActName("Güneş Yapı")
        .setDirection(direction)
        .setType(InvoiceTypes::Satis)
        .setIssueDate(api::DateTime::utc(2026, 12, 1, 9));
    if (status)
        builder.setStatus(*status);
    if (scenario)
        builder.setScenario(*scenario);
    return builder;
}

// The direction matters beyond the data: open() and the store's showActionSheet choose the sheet
// by it. An incoming case built with invoiceOf alone would land in the outgoing sheet and be
// tested against the wrong rules.
api::InvoiceDtoBuilder incomingOf(std::optional<InvoiceStatuses> status,
                                  std::optional<InvoiceScenarios> scenario
                                  = InvoiceScenarios::Temel)
{
    return invoiceOf(status, scenario, api::InvoiceDirection::Incoming);
}

// Reduces the entries to their label keys in the order shown. Comparing the result with a
// QStringList checks presence, absence and order at once: an extra, missing or moved entry fails
// the case. Actions and icons are not part of it, so they get separate checks.
QStringList labelsOf(const std::vector<InvoiceActionEntry> &entries)
{
    QStringList labels;
    for (const auto &entry : entries)
        labels << entry.labelKey;
    return labels;
}

TEST(InvoiceLabels, StatusKeysAndColours)
{
    const QColor rose(0xDF, 0x4D, 0x79), green(0x37, 0xB0, 0x8B), violet(0x49, 0x2A, 0xC6);
    struct Case
    {
        InvoiceStatuses status;
        const char *key;
        QColor colour;
    };
    // The key does not always follow the enum's name: WaitingImport gives
    // "waiting_to_be_processed" and Imported gives "processed". Discarded has no key and is drawn
    // rose, the same result as for the cast value 999, so an unknown number from the backend is
    // covered by the fallback.
    const Case cases[] = {
        {InvoiceStatuses::Draft, "draft", rose},
        {InvoiceStatuses::Sent, "sent", green},
        {InvoiceStatuses::Saved, "saved", green},
        {InvoiceStatuses::WaitingConfirmation, "waiting_confirmation", violet},
        {InvoiceStatuses::Accepted, "accepted", green},
        {InvoiceStatuses::Rejected, "rejected", rose},
        {InvoiceStatuses::WaitingImport, "waiting_to_be_processed", violet},
        {InvoiceStatuses::Imported, "processed", violet},
        {InvoiceStatuses::Cancelled, "cancelled", rose},
        {InvoiceStatuses::Discarded, "", rose},
        {static_cast<InvoiceStatuses>(999), "", rose},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(invoiceStatusKey(c.status), c.key) << c.key;
        EXPECT_EQ(invoiceStatusColor(c.status), c.colour) << c.key;
    }
}

TEST(InvoiceLabels, TypeCodesAreExactAlsoWhereTheyDifferFromTheNames)
{
    // The codes cannot be derived by upper-casing the names. IhracatKayitli would become
    // IHRACATKAYITLI but has the code IHRACKAYITLI, and Charge and InstantCharge have the codes
    // SARJ and ANLIKSARJ. A value without a code, 999 here, gives an empty string.
    const std::pair<InvoiceTypes, const char *> cases[] = {
        {InvoiceTypes::Satis, "SATIS"},
        {InvoiceTypes::Istisna, "ISTISNA"},
        {InvoiceTypes::OzelMatrah, "OZELMATRAH"},
        {InvoiceTypes::Tevkifat, "TEVKIFAT"},
        {InvoiceTypes::TevkifatIade, "TEVKIFATIADE"},
        {InvoiceTypes::IhracatKayitli, "IHRACKAYITLI"},
        {InvoiceTypes::Iade, "IADE"},
        {InvoiceTypes::Sgk, "SGK"},
        {InvoiceTypes::HksSatis, "HKSSATIS"},
        {InvoiceTypes::HksKomisyoncu, "HKSKOMISYONCU"},
        {InvoiceTypes::KagitFatura, "KAGITFATURA"},
        {InvoiceTypes::Charge, "SARJ"},
        {InvoiceTypes::InstantCharge, "ANLIKSARJ"},
        {static_cast<InvoiceTypes>(999), ""},
    };
    for (const auto &[type, code] : cases)
        EXPECT_EQ(invoiceTypeCode(type), code) << code;
}

TEST(InvoiceActionRules, OutgoingEntriesFollowTheInvoiceState)
{
    struct Case
    {
        const char *name;
        api::InvoiceDto invoice;
        // Passed on as the second argument of outgoingInvoiceActions. In this table it matters for
        // invoice_send_to_provider: the saved e-invoice with true has that entry, the one with
        // false lacks it, and the saved paper invoice lacks it even with true.
        bool registered;
        QStringList labels;
    };
    // Neighbouring rows show what one fact does. A marketplace order id takes sign and edit from a
    // draft and set_as_draft_and_update from a saved invoice. Being unpaid adds invoice_get_money
    // to a saved and an accepted invoice but not to a cancelled one. An empty despatch list counts
    // as no despatches. SGK and charge invoices lose create_invoice_schema. When a rule changes,
    // the row that breaks tells which fact was touched.
    const Case cases[] = {
        {"a draft",
         invoiceOf(InvoiceStatuses::Draft).setIsDraft(true).build(),
         true,
         {"delete", "preview", "sign", "edit", "repeat", "create_invoice_schema",
          "invoice_details"}},
        {"a marketplace draft",
         invoiceOf(InvoiceStatuses::Draft).setMarketplaceOrderId("m1").build(),
         true,
         {"delete", "preview", "repeat", "create_invoice_schema", "invoice_details"}},
        {"a saved e-invoice of a registered company",
         invoiceOf(InvoiceStatuses::Saved).setIsPaid(false).build(),
         true,
         {"preview", "invoice_send_to_provider", "set_as_draft_and_update", "repeat",
          "invoice_get_money", "create_invoice_schema", "invoice_details"}},
        {"a saved one without a registration",
         invoiceOf(InvoiceStatuses::Saved).build(),
         false,
         {"preview", "set_as_draft_and_update", "repeat", "create_invoice_schema",
          "invoice_details"}},
        {"a saved marketplace one",
         invoiceOf(InvoiceStatuses::Saved).setMarketplaceOrderId("m1").build(),
         false,
         {"preview", "repeat", "create_invoice_schema", "invoice_details"}},
        {"a saved paper invoice",
         invoiceOf(InvoiceStatuses::Saved, InvoiceScenarios::Paper).build(),
         true,
         {"preview", "set_as_draft_and_update", "repeat", "create_invoice_schema",
          "invoice_details"}},
        {"a sent basic e-invoice",
         invoiceOf(InvoiceStatuses::Sent).setCanCancellable(true).build(),
         true,
         {"preview", "share", "repeat", "kep_gib_cancel", "create_invoice_schema",
          "invoice_details"}},
        {"a sent e-archive invoice that can be cancelled",
         invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::EArsiv)
             .setCanCancellable(true)
             .setIsPaid(true)
             .build(),
         true,
         {"preview", "share", "repeat", "reject", "create_invoice_schema", "invoice_details"}},
        {"a sent e-archive invoice without the flag",
         invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::EArsiv).build(),
         true,
         {"preview", "share", "repeat", "create_invoice_schema", "invoice_details"}},
        {"a rejected e-archive invoice",
         invoiceOf(InvoiceStatuses::Rejected, InvoiceScenarios::EArsiv)
             .setCanCancellable(true)
             .build(),
         true,
         {"cancel_invoice", "preview", "repeat", "create_invoice_schema", "invoice_details"}},
        {"a cancelled basic e-invoice",
         invoiceOf(InvoiceStatuses::Cancelled).setIsPaid(false).build(),
         true,
         {"preview", "repeat", "kep_gib_cancel_revert", "create_invoice_schema",
          "invoice_details"}},
        {"a cancelled e-archive invoice",
         invoiceOf(InvoiceStatuses::Cancelled, InvoiceScenarios::EArsiv)
             .setCanCancellable(true)
             .build(),
         true,
         {"preview", "repeat", "create_invoice_schema", "invoice_details"}},
        {"a sent paper invoice",
         invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::Paper).build(),
         true,
         {"preview", "repeat", "create_invoice_schema", "invoice_details"}},
        {"an accepted invoice with despatches, unpaid",
         invoiceOf(InvoiceStatuses::Accepted, InvoiceScenarios::Ticari)
             .setIsPaid(false)
             .setCorrelatedDespatchIds(api::ListBuilder<std::string>().add("d1"))
             .build(),
         true,
         {"preview", "share", "preview_despatches", "repeat", "invoice_get_money",
          "create_invoice_schema", "invoice_details"}},
        {"an empty despatch list",
         invoiceOf(InvoiceStatuses::Accepted, InvoiceScenarios::Ticari)
             .setCorrelatedDespatchIds(api::ListBuilder<std::string>())
             .build(),
         true,
         {"preview", "share", "repeat", "create_invoice_schema", "invoice_details"}},
        {"an SGK invoice",
         invoiceOf(InvoiceStatuses::Sent).setType(InvoiceTypes::Sgk).build(),
         true,
         {"preview", "share", "repeat", "kep_gib_cancel", "invoice_details"}},
        {"a charge invoice",
         invoiceOf(InvoiceStatuses::Accepted).setType(InvoiceTypes::Charge).build(),
         true,
         {"preview", "share", "repeat", "invoice_details"}},
        {"an invoice without status, scenario or type",
         api::InvoiceDtoBuilder().setId("i1").build(),
         true,
         {"preview", "share", "repeat", "create_invoice_schema", "invoice_details"}},
    };
    // The name of the case goes into the failure text because the whole table shares this one
    // line, so the line number alone would not tell which state is wrong.
    for (const auto &c : cases)
        EXPECT_EQ(labelsOf(outgoingInvoiceActions(c.invoice, c.registered)), c.labels) << c.name;

    // A draft's first entry deletes, a rejected invoice's rejects, each with its own icon.
    const auto draft = outgoingInvoiceActions(invoiceOf(InvoiceStatuses::Draft).build(), true);
    // Built with the default basic scenario, like the draft above, so that the two differ by their
    // status alone.
    const auto rejected
        = outgoingInvoiceActions(invoiceOf(InvoiceStatuses::Rejected).build(), true);
    // Both entries carry the same action, so the action does not tell what a tap does; the
    // invoice's status does. The sheet tests see a DELETE of the draft in one case and the cancel
    // path in the other. The icon is what sets the two apart for the user.
    EXPECT_EQ(draft.front().action, InvoiceAction::DeleteOrReject);
    EXPECT_EQ(rejected.front().action, InvoiceAction::DeleteOrReject);
    EXPECT_NE(draft.front().glyph, rejected.front().glyph);
}

TEST(InvoiceActionRules, IncomingEntriesFollowTheInvoiceState)
{
    struct Case
    {
        const char *name;
        api::InvoiceDto invoice;
        QStringList labels;
    };
    // Unlike the outgoing rules these take no registration flag. The three paper rows have no
    // share entry. Being unpaid adds invoice_payment to the saved and the imported invoice, but
    // not to the cancelled or the rejected one. The cancel flags add cancel_invoice and
    // undo_cancel even on a rejected invoice. A charge invoice keeps create_invoice_schema here,
    // while the outgoing rules drop it.
    const Case cases[] = {
        {"a draft e-archive invoice",
         incomingOf(InvoiceStatuses::Draft, InvoiceScenarios::EArsiv).setIsDraft(true).build(),
         {"edit", "preview", "share", "sign", "delete", "create_invoice_schema",
          "invoice_details"}},
        {"a paper draft",
         incomingOf(InvoiceStatuses::Draft, InvoiceScenarios::Paper).build(),
         {"edit", "preview", "sign", "delete", "create_invoice_schema", "invoice_details"}},
        {"a cancelled paper invoice",
         incomingOf(InvoiceStatuses::Cancelled, InvoiceScenarios::Paper).setIsPaid(false).build(),
         {"preview", "create_invoice_schema", "invoice_details"}},
        {"a saved paper invoice, unpaid",
         incomingOf(InvoiceStatuses::Saved, InvoiceScenarios::Paper).setIsPaid(false).build(),
         {"preview", "delete", "set_as_draft_and_update", "invoice_payment",
          "create_invoice_schema", "invoice_details"}},
        {"an invoice waiting for confirmation",
         incomingOf(InvoiceStatuses::WaitingConfirmation).build(),
         {"preview", "share", "sign", "reject_invoice", "create_invoice_schema",
          "invoice_details"}},
        {"an invoice waiting to be imported",
         incomingOf(InvoiceStatuses::WaitingImport).build(),
         {"preview", "share", "proccess", "create_invoice_schema", "invoice_details"}},
        {"an imported invoice, unpaid",
         incomingOf(InvoiceStatuses::Imported).setIsPaid(false).build(),
         {"preview", "share", "undo_process", "invoice_payment", "rematch_stocks_or_services",
          "create_invoice_schema", "invoice_details"}},
        {"an accepted invoice",
         incomingOf(InvoiceStatuses::Accepted).build(),
         {"preview", "share", "undo_process", "create_invoice_schema", "invoice_details"}},
        {"the cancel flags, whatever the status",
         incomingOf(InvoiceStatuses::Rejected)
             .setCanCancellable(true)
             .setCanCancellationRollback(true)
             .setIsPaid(false)
             .build(),
         {"preview", "share", "cancel_invoice", "undo_cancel", "create_invoice_schema",
          "invoice_details"}},
        {"a charge invoice still offers a schema",
         incomingOf(InvoiceStatuses::Accepted).setType(InvoiceTypes::Charge).build(),
         {"preview", "share", "undo_process", "create_invoice_schema", "invoice_details"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(labelsOf(incomingInvoiceActions(c.invoice)), c.labels) << c.name;

    // A draft is deleted as a draft; a sent e-archive invoice is set back to draft first, and
    // the two deletes differ by their icons.
    const auto draft = incomingInvoiceActions(
        incomingOf(InvoiceStatuses::Draft, InvoiceScenarios::EArsiv).build());
    // Accepted stands for an invoice that has left the draft state; with the e-archive scenario it
    // still has a delete entry, though with another action.
    const auto accepted = incomingInvoiceActions(
        incomingOf(InvoiceStatuses::Accepted, InvoiceScenarios::EArsiv).build());
    // Picks the entry by its label, since its position differs between the two lists. If there is
    // no such entry it returns an empty one instead of reading past the end.
    const auto deleteOf = [](const std::vector<InvoiceActionEntry> &entries) {
        const auto found = std::find_if(entries.begin(), entries.end(), [](const auto &entry) {
            return entry.labelKey == "delete";
        });
        return found == entries.end() ? InvoiceActionEntry {} : *found;
    };
    // One label covers two actions with different work. The tests of the sheet show it: the
    // draft's delete asks first and sends one DELETE, while the other sends
    // set-incoming-invoice-as-draft and then the DELETE without a question. Mixing them up would
    // skip the question or the first step.
    EXPECT_EQ(deleteOf(draft).action, InvoiceAction::IncomingDeleteDraft);
    EXPECT_EQ(deleteOf(accepted).action, InvoiceAction::IncomingDelete);
    EXPECT_NE(deleteOf(draft).glyph, deleteOf(accepted).glyph);
}

// Signing is not editing: its entry shows the signing shield the despatch notes use.
TEST(InvoiceActionRules, SignShowsTheShieldAndNotAPencil)
{
    // Gives 0 when the list has no entry with that key. A 0 would satisfy the inequality below
    // without comparing two icons, so the invoices passed in have to be in a state that offers
    // both sign and edit.
    const auto glyphOf = [](const std::vector<InvoiceActionEntry> &entries, const char *key) {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [key](const auto &entry) { return entry.labelKey == key; });
        return found == entries.end() ? 0 : found->glyph;
    };
    const auto outgoing
        = outgoingInvoiceActions(invoiceOf(InvoiceStatuses::Draft).setIsDraft(true).build(), true);
    const auto incoming = incomingInvoiceActions(
        incomingOf(InvoiceStatuses::Draft, InvoiceScenarios::EArsiv).build());
    // The entries come from two separate rule functions, so the icon is checked in both lists; a
    // change in one does not carry over to the other.
    for (const auto *entries : {&outgoing, &incoming}) {
        EXPECT_EQ(glyphOf(*entries, "sign"), icons::glyph("verified_user"));
        EXPECT_NE(glyphOf(*entries, "sign"), glyphOf(*entries, "edit"));
    }
}

TEST(InvoiceCard, ShowsTheInvoiceAndItsLabels)
{
    // The card is a map read by string keys, so a renamed key would surface here as an empty value
    // and not as a build error. The invoice is in the WaitingImport state because its key differs
    // from its enum name, which shows that the card takes the label and not the name.
    const auto card = invoiceCardData(invoiceOf(InvoiceStatuses::WaitingImport)
                                          .setDocNo("GIB2026000000007")
                                          .setTotal(1250.5)
                                          .setCurrencySymbol("$")
                                          .build());
    EXPECT_EQ(card["title"], "Güneş Yapı");
    EXPECT_EQ(card["docNo"], "GIB2026000000007");
    EXPECT_EQ(card["amount"].toDouble(), 1250.5);
    EXPECT_EQ(card["symbol"], "$");
    EXPECT_EQ(card["statusKey"], "waiting_to_be_processed");
    EXPECT_EQ(card["statusColor"].value<QColor>(), QColor(0x49, 0x2A, 0xC6));
    EXPECT_EQ(card["typeKey"], "SATIS");
    // The date is checked for being there and not for its text, so the test does not depend on a
    // date format.
    EXPECT_FALSE(card["date"].toString().isEmpty());

    // An invoice with nothing but an id must still give a card. The missing status and type become
    // empty keys and the missing total reads as 0.
    const auto bare = invoiceCardData(api::InvoiceDtoBuilder().setId("i1").build());
    EXPECT_EQ(bare["typeKey"], "") << "no type, no code";
    EXPECT_EQ(bare["statusKey"], "");
    EXPECT_EQ(bare["amount"].toDouble(), 0.0);
}

TEST(InvoicePaymentInfo, ShowsTheRemainderAndEachPaymentInItsColour)
{
    // The balance part of the summary is left out with std::nullopt; the act's name has to reach
    // the map without it.
    ActBalanceSummary act(api::ActDtoBuilder().setId("a1").setLegalName("Güneş Yapı").build(),
                          std::nullopt);
    // The first receipt is complete, the second has a type and a name only. Together they cover
    // both receipt types and both the filled and the missing amount and date.
    const std::vector payments {
        api::PaymentReceiptDtoBuilder()
            .setReceiptType(api::PaymentReceiptTypes::Proceed)
            .setReceiptTypeName("Tahsilat")
            .setAmount(400)
            .setCurrencyCode("TRY")
            .setTransactionDate(api::DateTime::utc(2026, 12, 2, 10))
            .build(),
        api::PaymentReceiptDtoBuilder()
            .setReceiptType(api::PaymentReceiptTypes::Payment)
            .setReceiptTypeName("Ödeme")
            .build(),
    };
    // The invoice has a total of 1000 but no remaining total. The receipt of 400 is not
    // subtracted: the expected remainder is 1000 and not 600, because the remainder is taken from
    // the invoice and not worked out from the receipts.
    auto info = invoicePaymentInfo(
        payments, invoiceOf(InvoiceStatuses::Sent).setTotal(1000).setCurrencyCode("TRY").build(),
        act);
    EXPECT_EQ(info["total"].toDouble(), 1000.0);
    EXPECT_EQ(info["remaining"].toDouble(), 1000.0) << "no remainder: the whole total is open";
    // No currency symbol was set, so the currency code takes its place.
    EXPECT_EQ(info["symbol"], "TRY");
    EXPECT_EQ(info["act"].toMap()["legalName"], "Güneş Yapı");
    const auto rows = info["payments"].toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["title"], "Tahsilat");
    // The map hands over a flag instead of a colour. Proceed gives false and Payment gives true,
    // and the row's colour can be chosen from it.
    EXPECT_FALSE(rows[0].toMap()["isPayment"].toBool());
    EXPECT_EQ(rows[0].toMap()["amount"].toDouble(), 400.0);
    EXPECT_FALSE(rows[0].toMap()["date"].toString().isEmpty());
    EXPECT_TRUE(rows[1].toMap()["isPayment"].toBool());
    // A missing amount stays an invalid QVariant and does not become 0, so a view can tell "no
    // amount" from an amount of zero. A missing date becomes an empty string instead.
    EXPECT_FALSE(rows[1].toMap()["amount"].isValid()) << "no amount, nothing drawn";
    EXPECT_EQ(rows[1].toMap()["date"], "");

    // Now the invoice states its own remainder, and 250 wins over the total of 1000. The empty
    // receipt list gives an empty list of rows.
    info = invoicePaymentInfo(
        {}, invoiceOf(InvoiceStatuses::Sent).setTotal(1000).setRemTotal(250).build(), act);
    EXPECT_EQ(info["remaining"].toDouble(), 250.0);
    EXPECT_TRUE(info["payments"].toList().isEmpty());
    // With neither a total nor a remainder the fallback has nothing to fall back to, and the
    // result is 0.
    info = invoicePaymentInfo({}, api::InvoiceDtoBuilder().build(), act);
    EXPECT_EQ(info["remaining"].toDouble(), 0.0);
}

// The sheets against the fake backend, with hooks that record their calls.
class InvoiceActionSheetsTest : public test::InvoiceFixture
{
protected:
    // The outgoing view model gets a plain pointer to this member, so TearDown has to take the
    // pointer back before the fixture is destroyed.
    test::FakeInvoiceSteps steps;
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so what this class installs in the
        // store and the view model stays within their lifetime.
        InvoiceFixture::SetUp();
        // Wildcard successes for both groups, so a test registers just the reply it is about.
        // Tests replace them with a later reply for an exact path, and they count on that later
        // reply being the one used.
        backend.onJson("POST", invoiceActionSheetsOutgoingBase + "/*", test::okJson);
        backend.onJson("DELETE", invoiceActionSheetsOutgoingBase + "/*", test::okJson);
        backend.onJson("POST", invoiceActionSheetsIncomingBase + "/*", test::okJson);
        backend.onJson("DELETE", invoiceActionSheetsIncomingBase + "/*", test::okJson);
        // The details entry opens its sheet only once a brief has arrived, so a valid one is the
        // default here. It has no update date or updater. The two raw strings are joined into one
        // JSON text by the compiler, so neither is valid JSON alone.
        backend.onJson(
            "GET", briefPath,
            R"({"status":{"success":true},"data":{"createdOn":"2026-12-01T09:00:00Z",)"
            R"("createdByName":"Ayşe Demir","integratorStatusDescription":"Kuyrukta"}})");
        backend.onJson("GET", invoiceActionSheetsOutgoingBase + "/invoice-current-status",
                       test::okJson);
        backend.onJson("GET", invoiceActionSheetsIncomingBase + "/invoice-current-status",
                       test::okJson);
        // Stands in for the real details sheet: "details:i1" in calls means that the sheet would
        // have opened for invoice i1. The lambda captures this, which is why TearDown removes it
        // again.
        store().setInvoiceDetailsSheet([this](const api::InvoiceDto &invoice) {
            calls << "details:" + QString::fromStdString(invoice.id().value_or(""));
        });
        // The receiver check before a send finds the act at once.
        test::FakeInvoiceSteps::Receiver receiver;
        // The lookup is a coroutine that returns at once and sends no request. hasSelectedAct then
        // answers that an act was found, so a send goes through to its own request and the tests
        // see no extra traffic.
        receiver.getActById = [](std::optional<std::string>) -> QCoro::Task<> { co_return; };
        receiver.hasSelectedAct = [] { return true; };
        receiver.hasGibUserPkAlias = [] { return false; };
        steps.setReceiver(receiver);
        outgoing().setSteps(&steps);
        // The runner gets the outgoing view model through a function and not as an object, so the
        // model is fetched when that function is called. It is created last, after the details
        // recorder and the steps are in place.
        sheets = std::make_unique<InvoiceActionRunner>(
            locator.get<ApiClient>(), messages(), modals(), companies(), store(),
            outgoingInvoiceEntryWork(
                [this]() -> OutgoingInvoiceViewModel & { return outgoing(); }));
    }
    // Undoes SetUp before the members go away. The details callback points to this fixture and the
    // steps are one of its members, so both are taken out of the longer-lived objects first. The
    // runner was given the stack, the messages and the store, so it is destroyed before the base
    // fixture cleans up.
    void TearDown() override
    {
        store().setInvoiceDetailsSheet({});
        outgoing().setSteps(nullptr);
        sheets.reset();
        InvoiceFixture::TearDown();
    }

    void fillHooks()
    {
        // Gives each hook a recorder that appends a short word to calls, with the argument where a
        // test wants to see it. Without this call the hooks stay empty, and the entries behind
        // them show "invoice_action_not_available" instead, which some tests rely on. So SetUp
        // does not call it.
        InvoiceActionHooks hooks;
        hooks.showInvoiceShareSheet = [this](const api::InvoiceDto &) { calls << "share"; };
        hooks.previewDespatches = [this](const api::InvoiceDto &) { calls << "despatches"; };
        // The title is recorded too, because one hook serves two entries: the outgoing one gives
        // "pay:invoice_get_money" and the incoming one "pay:invoice_payment".
        hooks.collectPayment
            = [this](const api::InvoiceDto &, const QString &title) { calls << "pay:" + title; };
        hooks.createSchema
            = [this](const api::InvoiceDto &, const QString &name) { calls << "schema:" + name; };
        hooks.openIncomingInvoiceForm
            = [this](const std::string &id) { calls << "form:" + QString::fromStdString(id); };
        hooks.showIncomingRejectSheet = [this](const std::string &) { calls << "rejectSheet"; };
        hooks.showIncomingCancelSheet = [this](const std::string &) { calls << "cancelSheet"; };
        hooks.rematchStocks = [this](const api::InvoiceDto &) { calls << "rematch"; };
        // A coroutine that records and returns at once, so work that awaits it goes on without a
        // request. A missing id is written as "none", so a refresh without an id would show up as
        // "refreshIncoming:none" where "refreshIncoming:i1" is expected.
        hooks.refreshIncomingInvoice = [this](std::optional<std::string> id) -> QCoro::Task<> {
            calls << "refreshIncoming:" + QString::fromStdString(id.value_or("none"));
            co_return;
        };
        // Recorded under its own word, so a test can tell a reload of the whole list from the
        // refresh of a single invoice above.
        hooks.getIncomingInvoices = [this]() -> QCoro::Task<> {
            calls << "purchases";
            co_return;
        };
        sheets->setHooks(std::move(hooks));
    }

    // Sending is offered with a provider registration only.
    void giveProviderRegistration()
    {
        // The id reg-1 comes back in the body of the send request as
        // invoiceSvcProviderRegistrationId. The list of activations is empty, which is enough for
        // the send entry to be offered. Call this before open(), since the entries of the sheet
        // depend on it.
        companies().setInvoiceSvcProviderRegistrationWithActivations(
            api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(std::vector {
                api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder()
                    .setId("reg-1")
                    .setActivations(api::ListBuilder<api::InvoiceSvcProviderActivationDto>())
                    .build()}));
    }
    // Opens the sheet of the invoice's direction.
    void open(const api::InvoiceDto &invoice)
    {
        // The route is kept so that later checks can find this very sheet on the stack, also when
        // a dialog or another sheet lies above it.
        route = invoice.direction() == api::InvoiceDirection::Incoming
            ? sheets->showIncoming(invoice)
            : sheets->showOutgoing(invoice);
        // A failed ASSERT leaves this helper and not the test that called it. The test then goes
        // on with an empty model, which is why tapEntry checks the model again before using it.
        ASSERT_TRUE(route);
        // The model travels to QML as a QObject pointer in the route's properties and is read back
        // the same way. qobject_cast gives null for an object of another type, which the next
        // check turns into a failure.
        model = qobject_cast<InvoiceActionSheetModel *>(
            route->properties().value("model").value<QObject *>());
        ASSERT_TRUE(model);
    }
    // Taps the nth entry of that label.
    void tapEntry(const QString &label, int nth = 0)
    {
        // Goes through the model's trigger, the way a tile does, so the test runs the runner's own
        // path from the entry to its work. A label that the sheet does not offer is a failure,
        // which makes each tap also a check that the entry is there.
        ASSERT_TRUE(model) << "no sheet";
        const auto &entries = model->entries();
        // nth counts matching labels and not positions, because && evaluates nth-- only after the
        // label has matched. With nth = 1 the first match compares 1 with 0, fails and leaves 0;
        // the second match compares 0 with 0 and is tapped.
        for (int i = 0; i < int(entries.size()); ++i)
            if (entries[size_t(i)].labelKey == label && nth-- == 0) {
                // Returns straight after the trigger. The work may close the sheet and with it the
                // model, and entries is a reference into that model, so nothing may read it
                // afterwards.
                model->trigger(i);
                return;
            }
        FAIL() << "no entry " << label.toStdString();
    }
    // True when the sheet is on top of the stack. It is false while a question lies above the
    // sheet, so use it after the dialogs are gone; to show that the sheet was closed, use the
    // search through the whole stack below.
    bool sheetOpen() const { return route && modals().top() == route; }
    bool sheetOpenSomewhere() const
    {
        // Walks the stack from the first row to the last, so a sheet covered by a dialog or by
        // another sheet is found as well. The negative checks use this form, because "not on top"
        // would not prove "closed".
        for (int row = 0; row < modals().rowCount(); ++row)
            if (modals().data(modals().index(row), ModalStack::RouteRole).value<ModalRoute *>()
                == route)
                return true;
        return false;
    }
    ModalStack &modals() const { return locator.get<ModalStack>(); }

    std::unique_ptr<InvoiceActionRunner> sheets;
    // Neither pointer owns its object. QPointer turns null when the object is deleted, so after a
    // sheet has closed the helpers see null and not a dangling address.
    QPointer<ModalRoute> route;
    QPointer<InvoiceActionSheetModel> model;
};

} // namespace

TEST_F(InvoiceActionSheetsTest, AnInvoiceWithoutIdOpensNothing)
{
    // Paths and request bodies name the invoice by its id, so without one no entry could do its
    // work. The result is a null route, and the empty stack shows that nothing was pushed before
    // giving up.
    EXPECT_EQ(sheets->showOutgoing(api::InvoiceDtoBuilder().build()), nullptr);
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(InvoiceActionSheetsTest, TheSheetShowsTheCardAndTheTilesOfItsEntries)
{
    open(invoiceOf(InvoiceStatuses::Draft).setIsDraft(true).build());
    EXPECT_EQ(model->card()["title"], "Güneş Yapı");
    const auto tiles = model->tiles();
    // Seven tiles match the seven labels of the plain draft in the outgoing table. The size is
    // asserted first because the next lines read tile 0.
    ASSERT_EQ(tiles.size(), 7);
    EXPECT_EQ(tiles[0].toMap()["labelKey"], "delete");
    EXPECT_GT(tiles[0].toMap()["glyph"].toInt(), 0);

    // The store opens the sheet of the invoice's direction once the sheets are handed in.
    modals().closeAll();
    // From here on the store's own routing is tested, with recorders in place of both sheets. They
    // capture this test, so they are removed again before it ends.
    store().setActionSheets({[this](const api::InvoiceDto &) { calls << "outgoingSheet"; },
                             [this](const api::InvoiceDto &) { calls << "incomingSheet"; }});
    store().showActionSheet(invoiceOf(InvoiceStatuses::Draft).build());
    store().showActionSheet(incomingOf(InvoiceStatuses::Draft).build());
    EXPECT_EQ(calls, (QStringList {"outgoingSheet", "incomingSheet"}));

    // From QML: the invoice a form saved, or a draft of the list by its id.
    calls.clear();
    // No invoice is selected yet, so this call records nothing. The second call finds the incoming
    // one, and that is the first entry of the expected list.
    store().showSelectedInvoiceActionSheet();
    store().setSelectedInvoice(incomingOf(InvoiceStatuses::Saved).build());
    store().showSelectedInvoiceActionSheet();
    api::InvoiceDtoBuilder other = invoiceOf(InvoiceStatuses::Draft);
    other.setId("i2");
    // Two drafts with different ids, so the lookup has something to choose from. Asking for i2
    // opens the outgoing sheet; the id "unknown" matches neither and opens nothing, which leaves
    // two calls in all.
    store().setDraftInvoicesList({invoiceOf(InvoiceStatuses::Draft).build(), other.build()});
    store().showDraftInvoiceActionSheet("i2");
    store().showDraftInvoiceActionSheet("unknown");
    store().setActionSheets({});
    store().setSelectedInvoice(std::nullopt);
    store().setDraftInvoicesList({});
    EXPECT_EQ(calls, (QStringList {"incomingSheet", "outgoingSheet"}));
}

TEST_F(InvoiceActionSheetsTest, DeletingADraftAsksThenClosesTheSheetAndDeletes)
{
    open(invoiceOf(InvoiceStatuses::Draft).build());
    tapEntry("delete");
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->contentKey(), "are_you_sure_message");
    topDialog()->cancel();
    // That nothing is sent can be seen only after the event loop has had time to run. Without the
    // wait the count of 0 would also hold for a request that was still on its way.
    test::spinFor(50ms);
    EXPECT_TRUE(sheetOpen()) << "a cancelled question changes nothing";
    EXPECT_EQ(sent("DELETE", invoiceActionSheetsOutgoingBase + "/i1/draft-invoice"), 0u);

    // The same sheet is used again without open(), since the cancelled question left it in place.
    tapEntry("delete");
    topDialog()->confirm();
    // Texts of the app show up as their key with "T:" in front, while a text from the backend,
    // such as "Kayıt reddedildi" in other tests, appears as it was sent. The prefix tells the two
    // sources apart.
    EXPECT_EQ(message(), "T:invoice_draft_delete_success");
    EXPECT_EQ(sent("DELETE", invoiceActionSheetsOutgoingBase + "/i1/draft-invoice"), 1u);
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, ARejectedEArchiveInvoiceIsCancelledAfterTheQuestion)
{
    // The e-archive scenario decides the path: this one asks and then cancels. A rejected invoice
    // of the commercial scenario opens a sheet with the reason instead, as the next test shows.
    open(invoiceOf(InvoiceStatuses::Rejected, InvoiceScenarios::EArsiv).build());
    tapEntry("cancel_invoice");
    ASSERT_TRUE(topDialog());
    topDialog()->confirm();
    EXPECT_EQ(message(), "T:outgoing_invoice_cancel_success");
    // The body is compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(only("POST", invoiceActionSheetsOutgoingBase + "/cancel-invoice").body,
              R"({"companyId":"c1","invoiceId":"i1"})");
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, ARejectedEInvoiceShowsItsReasonInTheCancelSheet)
{
    // The reason is fetched before the cancel sheet opens, so the reply has to be registered
    // before the tap.
    backend.onJson("POST", invoiceActionSheetsOutgoingBase + "/get-reject-reason",
                   R"({"status":{"success":true},"data":{"id":"i1","note":"Fiyat hatalı"}})");
    open(invoiceOf(InvoiceStatuses::Rejected, InvoiceScenarios::Ticari).build());
    tapEntry("cancel_invoice");
    // The request for the reason lies between the tap and the new sheet, so the state has to be
    // awaited. One route on the stack that is not the action sheet means that the cancel sheet
    // replaced it and was not put on top of it.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1 && !sheetOpenSomewhere(); }));
    EXPECT_EQ(only("POST", invoiceActionSheetsOutgoingBase + "/get-reject-reason").body,
              R"({"companyId":"c1","invoiceId":"i1"})");
    EXPECT_TRUE(modals().top()->source().toString().endsWith("CancelInvoiceWithNoteSheet.qml"));
    EXPECT_EQ(modals().top()->properties().value("reason"), "Fiyat hatalı");

    // A reason that could not be loaded still opens the sheet, without a reason.
    modals().closeAll();
    backend.on("POST", invoiceActionSheetsOutgoingBase + "/get-reject-reason",
               FakeBackend::json(test::refusedJson, 400));
    // The action sheet went away in the first half, so it is opened again for the refused case.
    open(invoiceOf(InvoiceStatuses::Rejected, InvoiceScenarios::Ticari).build());
    tapEntry("cancel_invoice");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1 && !sheetOpenSomewhere(); }));
    // The property is not set to a usable value at all, which is different from an empty reason.
    EXPECT_FALSE(modals().top()->properties().value("reason").isValid());
}

TEST_F(InvoiceActionSheetsTest, CancellingAnEArchiveInvoiceKeepsTheSheetWhenItFails)
{
    // One case below gets no answer, and without shorter limits the test would wait for the full
    // time-out.
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString message;
    };
    // Four ways for a write to fail: an HTTP error, a successful HTTP answer whose status says
    // false, no answer at all, and an answer that cannot be parsed. The second is easy to miss, as
    // a check of the HTTP code alone would take it for a success. The empty message of the last
    // case means that its text is left open.
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"refused in a success answer",
         FakeBackend::json(R"({"status":{"success":false,"message":"İptal edilemez"}})"),
         "İptal edilemez"},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), ""},
    };
    const auto invoice = invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::EArsiv)
                             .setCanCancellable(true)
                             .build();
    for (const auto &c : cases) {
        // Everything that the previous round left behind is cleared before the new reply is set; a
        // message or request of an earlier case would otherwise be taken for one of this case.
        modals().closeAll();
        snackbars().closeAll();
        calls.clear();
        backend.clearRequests();
        backend.on("POST", invoiceActionSheetsOutgoingBase + "/cancel-invoice", c.reply);
        open(invoice);
        tapEntry("reject");
        // One modal means the action sheet alone. A sent e-archive invoice is cancelled straight
        // from the tap, unlike the rejected one, which asks first.
        EXPECT_EQ(modals().count(), 1) << c.name << ": no question before it";
        const QString shown = message();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown, c.message) << c.name;
        }
        // Holds for the four cases, also for the one without a fixed text: whatever is shown, it
        // must not claim success.
        EXPECT_NE(shown, "T:outgoing_invoice_cancel_success") << c.name;
        // The sheet stays so that the user can try again, and the row is not refreshed because
        // nothing has changed.
        EXPECT_TRUE(sheetOpen()) << c.name;
        EXPECT_FALSE(calls.contains("refresh:i1")) << c.name;
    }

    modals().closeAll();
    backend.onJson("POST", invoiceActionSheetsOutgoingBase + "/cancel-invoice", test::okJson);
    // The hung request of the time-out ends before the next one.
    test::spinFor(1s);
    // Messages and requests are cleared after the wait and not before it, so that whatever the
    // hung case still produced is gone before the successful round is measured.
    snackbars().closeAll();
    backend.clearRequests();
    open(invoice);
    tapEntry("reject");
    EXPECT_EQ(message(), "T:outgoing_invoice_cancel_success");
    EXPECT_EQ(only("POST", invoiceActionSheetsOutgoingBase + "/cancel-invoice").body,
              R"({"companyId":"c1","invoiceId":"i1"})");
    EXPECT_TRUE(calls.contains("refresh:i1"));
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, ABasicEInvoiceIsCancelledOnlyAfterTwoQuestions)
{
    const auto invoice = invoiceOf(InvoiceStatuses::Sent).build();
    // Stopping at either question sends nothing.
    for (int stopAt : {0, 1}) {
        // Starts each round from a fresh sheet. With stopAt 0 the first question is cancelled;
        // with 1 it is confirmed and the second one is cancelled.
        modals().closeAll();
        open(invoice);
        tapEntry("kep_gib_cancel");
        ASSERT_TRUE(topDialog());
        EXPECT_EQ(topDialog()->titleKey(), "are_you_sure");
        EXPECT_EQ(topDialog()->contentKey(), "e_invoice_cancel_message");
        // The second question is there as soon as the first is confirmed, without a wait. Its
        // different content key proves that it is a new dialog and not the first one still
        // standing.
        if (stopAt == 1) {
            topDialog()->confirm();
            ASSERT_TRUE(topDialog());
            EXPECT_EQ(topDialog()->contentKey(), "are_you_sure_message");
        }
        topDialog()->cancel();
        test::spinFor(50ms);
        EXPECT_EQ(sent("POST", invoiceActionSheetsOutgoingBase + "/cancel-invoice"), 0u) << stopAt;
        EXPECT_TRUE(sheetOpen()) << stopAt;
    }
    // The sheet of the last round is still open, so the tap needs no open(). topDialog() is asked
    // anew for each confirm, so the first line answers the first question and the second line the
    // one that follows it.
    tapEntry("kep_gib_cancel");
    topDialog()->confirm();
    topDialog()->confirm();
    EXPECT_EQ(message(), "T:outgoing_invoice_cancel_success");
    EXPECT_EQ(sent("POST", invoiceActionSheetsOutgoingBase + "/cancel-invoice"), 1u);
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, RevertingACancellationClosesTheSheetOnSuccessOnly)
{
    // Kept in a variable because the reply for this path changes in the middle of the test, from a
    // dropped connection to a success.
    const QString path = invoiceActionSheetsOutgoingBase + "/set-cancelled-invoice-as-sent";
    backend.on("POST", path, FakeBackend::faulty(FakeBackend::Fault::Reset));
    open(invoiceOf(InvoiceStatuses::Cancelled).build());
    tapEntry("kep_gib_cancel_revert");
    // The text for a dropped connection is not fixed here, only that it is not the one for
    // success.
    EXPECT_NE(message(), "T:outgoing_invoice_cancel_success");
    EXPECT_TRUE(sheetOpen());

    snackbars().closeAll();
    backend.onJson("POST", path, test::idJson);
    backend.clearRequests();
    tapEntry("kep_gib_cancel_revert");
    // Reverting shows the same text as cancelling does, so the message does not tell which of the
    // two ran. The request to this path does.
    EXPECT_EQ(message(), "T:outgoing_invoice_cancel_success");
    EXPECT_EQ(only("POST", path).body, R"({"companyId":"c1","invoiceId":"i1"})");
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, SendingKeepsTheSheetOpen)
{
    backend.onJson("POST", invoiceActionSheetsOutgoingBase + "/send-to-provider", test::idJson);
    // Sending is offered with a registration only; the work does not ask again.
    giveProviderRegistration();
    open(invoiceOf(InvoiceStatuses::Saved).build());
    tapEntry("invoice_send_to_provider");
    EXPECT_EQ(message(), "T:outgoing_invoice_send_provider_success");
    // reg-1 is the id from giveProviderRegistration, so this shows that the registration held by
    // the companies object was used.
    EXPECT_EQ(only("POST", invoiceActionSheetsOutgoingBase + "/send-to-provider").body,
              R"({"companyId":"c1","invoiceId":"i1","invoiceSvcProviderRegistrationId":"reg-1"})");
    // Sending is the outgoing write here that leaves its sheet open on success. The sheet then has
    // to follow the new status, which the last test checks.
    EXPECT_TRUE(sheetOpen());
}

TEST_F(InvoiceActionSheetsTest, PreviewFetchesTheDraftOrTheDocumentOfItsScenario)
{
    struct Case
    {
        const char *name;
        api::InvoiceDto invoice;
        QString method;
        QString path;
        QString expected;
    };
    // A draft is fetched with GET and its type in the query, an issued invoice with POST and its
    // type in the body. An outgoing paper invoice asks for type 30, while an incoming paper
    // invoice asks for 40, so neither the scenario nor the direction decides the number alone.
    const Case cases[] = {
        {"a draft", invoiceOf(InvoiceStatuses::Draft).build(), "GET",
         invoiceActionSheetsOutgoingBase + "/draft-invoice-as-stream", "Type=40"},
        {"a sent e-invoice", invoiceOf(InvoiceStatuses::Sent).build(), "POST",
         invoiceActionSheetsOutgoingBase + "/download-invoice-file", R"("type":40)"},
        {"a sent paper invoice", invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::Paper).build(),
         "POST", invoiceActionSheetsOutgoingBase + "/download-invoice-file", R"("type":30)"},
        {"an incoming paper invoice",
         incomingOf(InvoiceStatuses::Accepted, InvoiceScenarios::Paper).build(), "POST",
         invoiceActionSheetsIncomingBase + "/download-invoice-file", R"("type":40)"},
    };
    // Refused, so that no document opens; what was asked is what counts here.
    for (const QString &base : {invoiceActionSheetsOutgoingBase, invoiceActionSheetsIncomingBase}) {
        backend.on("GET", base + "/draft-invoice-as-stream",
                   FakeBackend::json(test::refusedJson, 400));
        backend.on("POST", base + "/download-invoice-file",
                   FakeBackend::json(test::refusedJson, 400));
    }
    for (const auto &c : cases) {
        modals().closeAll();
        backend.clearRequests();
        open(c.invoice);
        tapEntry("preview");
        // Checked right after the tap and before waiting for the request, which shows that the
        // sheet closes first and does not wait for an answer.
        EXPECT_FALSE(sheetOpenSomewhere()) << c.name << ": the sheet goes first";
        ASSERT_TRUE(test::waitUntil([&] { return sent(c.method, c.path) == 1; })) << c.name;
        // The wait above has ensured that there is one request, so front() has something to
        // return.
        const auto request = backend.requestsTo(c.method, c.path).front();
        // The expected part is looked for in both places, since GET carries it in the query and
        // POST in the body; one line can thus serve the whole table.
        EXPECT_TRUE(request.body.contains(c.expected.toUtf8())
                    || request.query.toString().contains(c.expected))
            << c.name << ": " << request.body.toStdString();
        EXPECT_EQ(message(), "Kayıt reddedildi") << c.name;
        snackbars().closeAll();
    }
}

TEST_F(InvoiceActionSheetsTest, EntriesOfFeaturesNotHereSayThatTheyAreNotAvailable)
{
    // Accepted, unpaid and with a despatch, so that the sheet offers all four entries tapped
    // below. Without the despatch id, for example, there would be no preview_despatches to tap.
    const auto invoice = invoiceOf(InvoiceStatuses::Accepted, InvoiceScenarios::Ticari)
                             .setIsPaid(false)
                             .setCorrelatedDespatchIds(api::ListBuilder<std::string>().add("d1"))
                             .build();
    for (const char *label :
         {"share", "preview_despatches", "invoice_get_money", "create_invoice_schema"}) {
        modals().closeAll();
        snackbars().closeAll();
        open(invoice);
        tapEntry(label);
        EXPECT_EQ(message(), "T:invoice_action_not_available") << label;
        EXPECT_TRUE(sheetOpen()) << label;
    }

    // Once their owners hand them in, they run; the schema's sheet opens above this one.
    fillHooks();
    // Payment gets the entry's label key as its title, hence the longer expected word. These three
    // close the sheet before they hand over, in contrast to the schema entry further down.
    const std::pair<const char *, QString> filled[] = {
        {"share", "share"},
        {"preview_despatches", "despatches"},
        {"invoice_get_money", "pay:invoice_get_money"},
    };
    for (const auto &[label, call] : filled) {
        modals().closeAll();
        calls.clear();
        open(invoice);
        tapEntry(label);
        // Compares the whole list, so a hook called twice or a second hook called along with it
        // would fail too.
        EXPECT_EQ(calls, QStringList {call}) << label;
        EXPECT_FALSE(sheetOpenSomewhere()) << label;
    }
    modals().closeAll();
    calls.clear();
    open(invoice);
    tapEntry("create_invoice_schema");
    // The suggested name is put together from the act's name, " - " and the translated type code:
    // "Güneş Yapı" and SATIS give "Güneş Yapı - T:SATIS".
    EXPECT_EQ(calls, QStringList {"schema:Güneş Yapı - T:SATIS"});
    EXPECT_TRUE(sheetOpen());

    // Without an act there is nobody to collect from: nothing happens.
    modals().closeAll();
    calls.clear();
    snackbars().closeAll();
    // The entry is still offered, since the rule looks at the payment state and not at the act.
    // The check for the act happens at the tap.
    api::InvoiceDtoBuilder noAct = invoiceOf(InvoiceStatuses::Accepted);
    noAct.setIsPaid(false).setActId(std::nullopt);
    open(noAct.build());
    tapEntry("invoice_get_money");
    test::spinFor(50ms);
    // The hooks are filled at this point, so an empty list means that the payment hook was really
    // not called. No message appears either.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(snackbars().isVisible());
    EXPECT_TRUE(sheetOpen());
}

TEST_F(InvoiceActionSheetsTest, DetailsOpenAboveTheSheetOnlyWithABrief)
{
    open(invoiceOf(InvoiceStatuses::Sent).build());
    tapEntry("invoice_details");
    // The brief is loaded over the network before the sheet opens, so the recorded call has to be
    // awaited.
    ASSERT_TRUE(test::waitUntil([&] { return calls.contains("details:i1"); }));
    EXPECT_EQ(sent("GET", briefPath), 1u);
    EXPECT_TRUE(sheetOpen()) << "the action sheet stays beneath";
    // The brief is kept in the store and not handed to the sheet, and the details model reads it
    // from there.
    ASSERT_TRUE(store().invoiceBriefs());

    calls.clear();
    // Removes the brief of the first half, so that the refused read leaves the store without one
    // and an old brief cannot open the sheet.
    store().setInvoiceBriefs(std::nullopt);
    backend.on("GET", briefPath, FakeBackend::json(test::refusedJson, 400));
    tapEntry("invoice_details");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    test::spinFor(50ms);
    EXPECT_TRUE(calls.isEmpty()) << "no brief, no sheet";
}

TEST_F(InvoiceActionSheetsTest, TheDetailsSheetFollowsTheBriefAndAsksTheProviderAgain)
{
    const auto sentInvoice = invoiceOf(InvoiceStatuses::Sent).build();
    // The brief is put straight into the store, without a request. The empty name of the updater
    // must give no row, so two rows remain: the creation date and the creator.
    store().setInvoiceBriefs(api::InvoiceBriefDtoBuilder()
                                 .setCreatedOn(api::DateTime::utc(2026, 12, 1, 9))
                                 .setCreatedByName("Ayşe Demir")
                                 .setUpdatedByName("")
                                 .build());
    InvoiceDetailsModel details(store(), messages(), sentInvoice);
    // Reads the rows afresh on each call, so the same lambda shows the state before and after the
    // refresh.
    auto labels = [&] {
        QStringList keys;
        for (const auto &row : details.rows())
            keys << row.toMap()["labelKey"].toString();
        return keys;
    };
    EXPECT_EQ(labels(), (QStringList {"created_on", "created_by"}));
    EXPECT_EQ(details.description(), "");
    EXPECT_EQ(details.statusColor(), QColor(0x37, 0xB0, 0x8B));

    // A refresh asks the provider's status, reloads the brief, and the rows change in place.
    backend.onJson("GET", briefPath,
                   R"({"status":{"success":true},"data":{"createdOn":"2026-12-01T09:00:00Z",)"
                   R"("updatedOn":"2026-12-02T09:00:00Z","updatedByName":"Mehmet Kaya",)"
                   R"("integratorStatusDescription":"Alıcıya ulaştı"}})");
    // The spy is connected before refresh(), as it counts only the signals sent after it was made.
    QSignalSpy changed(&details, &InvoiceDetailsModel::changed);
    details.refresh();
    // The description was empty until now and is filled by the new brief, so it marks the moment
    // when both the status request and the brief's read are done.
    ASSERT_TRUE(test::waitUntil([&] { return !details.description().isEmpty(); }));
    EXPECT_EQ(queryOf(only("GET", invoiceActionSheetsOutgoingBase + "/invoice-current-status")),
              (QStringList {"CompanyId=c1", "InvoiceId=i1"}));
    EXPECT_EQ(details.description(), "Alıcıya ulaştı");
    // The new brief names no creator but has an update date and an updater. So created_by
    // disappears and two rows come in: the rows are rebuilt from the brief and not added to the
    // old ones.
    EXPECT_EQ(labels(), (QStringList {"created_on", "updated_on", "updated_by"}));
    // At least one signal is asked for, as the status and the brief may each cause one.
    EXPECT_GE(changed.count(), 1);

    // An incoming invoice asks its own group; a failed status keeps the brief as it was.
    backend.on("GET", invoiceActionSheetsIncomingBase + "/invoice-current-status",
               FakeBackend::json(test::refusedJson, 400));
    backend.clearRequests();
    // This second model shares the store with the first, so it starts with the brief loaded above
    // although that brief was read for the outgoing invoice.
    InvoiceDetailsModel incoming(store(), messages(),
                                 incomingOf(InvoiceStatuses::Imported).build());
    incoming.refresh();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // The status is asked first, and its failure ends the refresh before the brief is read. The
    // description therefore stays "Alıcıya ulaştı".
    EXPECT_EQ(sent("GET", briefPath), 0u);
    EXPECT_EQ(incoming.description(), "Alıcıya ulaştı");
    EXPECT_EQ(incoming.statusColor(), QColor(0x49, 0x2A, 0xC6));

    struct Case
    {
        api::InvoiceDto invoice;
        bool refresh;
    };
    // A refresh is offered for an invoice that has gone to the provider, also after its
    // cancellation. Drafts, saved invoices and paper invoices have no status there to ask for.
    const Case cases[] = {
        {invoiceOf(InvoiceStatuses::Draft).build(), false},
        {invoiceOf(InvoiceStatuses::Saved).build(), false},
        {invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::Paper).build(), false},
        {invoiceOf(InvoiceStatuses::Sent).build(), true},
        {invoiceOf(InvoiceStatuses::Cancelled, InvoiceScenarios::EArsiv).build(), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InvoiceDetailsModel(store(), messages(), c.invoice).showRefresh(), c.refresh)
            << enumName(*c.invoice.status()).toStdString();
}

TEST_F(InvoiceActionSheetsTest, SigningAnIncomingDraftClosesTheSheetWhateverTheOutcome)
{
    fillHooks();
    // The answer is a success for HTTP and a refusal in its status, so the message must come from
    // the body.
    backend.on("POST", invoiceActionSheetsIncomingBase + "/save",
               FakeBackend::json(R"({"status":{"success":false,"message":"Kaydedilemedi"}})"));
    open(incomingOf(InvoiceStatuses::Draft).build());
    tapEntry("sign");
    EXPECT_EQ(message(), "Kaydedilemedi");
    // The sheet closes after the failure here, while a failed delete or undo keeps it. The wait
    // allows for closing a little later than the message.
    ASSERT_TRUE(test::waitUntil([&] { return !sheetOpenSomewhere(); }));
    EXPECT_FALSE(calls.contains("refreshIncoming:i1"));

    snackbars().closeAll();
    backend.onJson("POST", invoiceActionSheetsIncomingBase + "/save", test::idJson);
    backend.clearRequests();
    // The first attempt closed its sheet, so a new one is opened for the second. The same invoice
    // works again because the refused save changed nothing.
    open(incomingOf(InvoiceStatuses::Draft).build());
    tapEntry("sign");
    EXPECT_EQ(message(), "T:incoming_invoice_save_success");
    EXPECT_EQ(only("POST", invoiceActionSheetsIncomingBase + "/save").body,
              R"({"companyId":"c1","invoiceId":"i1"})");
    EXPECT_TRUE(calls.contains("refreshIncoming:i1"));
    ASSERT_TRUE(test::waitUntil([&] { return !sheetOpenSomewhere(); }));
    EXPECT_EQ(modals().count(), 0) << "the page beneath stays";
}

TEST_F(InvoiceActionSheetsTest, AnInvoiceWaitingForConfirmationIsConfirmedWithAnEmptyNote)
{
    fillHooks();
    open(incomingOf(InvoiceStatuses::WaitingConfirmation).build());
    // The label is the same as for a draft, but the status leads to confirm-invoice and not to
    // save.
    tapEntry("sign");
    EXPECT_FALSE(sheetOpenSomewhere()) << "closed before the work";
    EXPECT_EQ(message(), "T:incoming_invoice_confirm_success");
    // The body names the invoice with "id" and carries no company, unlike the save request. The
    // note is sent as an empty string and is not left out.
    EXPECT_EQ(only("POST", invoiceActionSheetsIncomingBase + "/confirm-invoice").body,
              R"({"id":"i1","note":"","accepted":true})");
    EXPECT_TRUE(calls.contains("refreshIncoming:i1"));

    // Rejecting asks for the reason in the owner's sheet.
    calls.clear();
    // The sheet closed with the confirmation, so it is opened again for the other answer.
    // Rejecting needs a reason, so the tap hands over to the owner's sheet and does not write by
    // itself.
    open(incomingOf(InvoiceStatuses::WaitingConfirmation).build());
    tapEntry("reject_invoice");
    EXPECT_EQ(calls, QStringList {"rejectSheet"});
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, DeletingAnIncomingDraftAsksAndKeepsTheSheetWhenItFails)
{
    fillHooks();
    // The id is part of the path here, and the checks count requests instead of comparing a body.
    const QString path = invoiceActionSheetsIncomingBase + "/i1/draft-invoice";
    backend.on("DELETE", path, FakeBackend::json(test::refusedJson, 400));
    open(incomingOf(InvoiceStatuses::Draft, InvoiceScenarios::EArsiv).build());
    tapEntry("delete");
    ASSERT_TRUE(topDialog());
    topDialog()->confirm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_TRUE(sheetOpen());
    // The list is read again after a deletion that worked, and not after a refused one.
    EXPECT_FALSE(calls.contains("purchases"));

    snackbars().closeAll();
    backend.onJson("DELETE", path, test::okJson);
    backend.clearRequests();
    // The sheet survived the failure, so the same entry is tapped once more, and the question
    // comes again with it.
    tapEntry("delete");
    topDialog()->confirm();
    EXPECT_EQ(message(), "T:invoice_draft_delete_success");
    EXPECT_EQ(sent("DELETE", path), 1u);
    // A draft needs no step back to draft, so the write used for issued invoices must not be sent.
    EXPECT_EQ(sent("POST", invoiceActionSheetsIncomingBase + "/set-incoming-invoice-as-draft"), 0u);
    EXPECT_TRUE(calls.contains("purchases"));
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, DeletingASentIncomingInvoiceSetsItAsDraftFirstWithoutAsking)
{
    fillHooks();
    // Accepted and e-archive: the same label as for the draft before, but the entry with the
    // two-step action behind it.
    open(incomingOf(InvoiceStatuses::Accepted, InvoiceScenarios::EArsiv).build());
    tapEntry("delete");
    EXPECT_EQ(message(), "T:invoice_draft_delete_success");
    // The first of two writes. The order of the keys differs from the outgoing requests, with
    // invoiceId before companyId, and the text comparison depends on it.
    EXPECT_EQ(only("POST", invoiceActionSheetsIncomingBase + "/set-incoming-invoice-as-draft").body,
              R"({"invoiceId":"i1","companyId":"c1"})");
    EXPECT_EQ(sent("DELETE", invoiceActionSheetsIncomingBase + "/i1/draft-invoice"), 1u);
    EXPECT_EQ(modals().count(), 0) << "no question, and the sheet went first";

    // When the first step fails the draft is not deleted.
    snackbars().closeAll();
    backend.clearRequests();
    backend.on("POST", invoiceActionSheetsIncomingBase + "/set-incoming-invoice-as-draft",
               FakeBackend::faulty(FakeBackend::Fault::Garbage));
    // The answer to the first step cannot be parsed, so it is unknown whether the invoice became a
    // draft. That counts as a failure, and the DELETE must not follow.
    open(incomingOf(InvoiceStatuses::Accepted, InvoiceScenarios::EArsiv).build());
    tapEntry("delete");
    EXPECT_NE(message(), "T:invoice_draft_delete_success");
    EXPECT_EQ(sent("DELETE", invoiceActionSheetsIncomingBase + "/i1/draft-invoice"), 0u);
}

TEST_F(InvoiceActionSheetsTest, IncomingStateChangesSendTheirBodiesAndSayDone)
{
    fillHooks();
    struct Case
    {
        api::InvoiceDto invoice;
        const char *label;
        QString path;
        QString body;
        QString message;
        bool sheetStays;
        QStringList calls;
    };
    // Each row names the request, its body, the message and the hook calls in their order. Setting
    // an invoice as draft refreshes it first and then opens the form, so "form:i1" comes second.
    // Undoing an import shows the same text as the import, so the path is what distinguishes the
    // two rows.
    const Case cases[] = {
        {incomingOf(InvoiceStatuses::Rejected).setCanCancellationRollback(true).build(),
         "undo_cancel",
         invoiceActionSheetsIncomingBase + "/undo-cancelled-invoice",
         R"({"id":"i1"})",
         "T:incoming_invoice_undo_cancel_success",
         false,
         {"refreshIncoming:i1"}},
        {incomingOf(InvoiceStatuses::Saved).build(),
         "set_as_draft_and_update",
         invoiceActionSheetsIncomingBase + "/set-incoming-invoice-as-draft",
         R"({"invoiceId":"i1","companyId":"c1"})",
         "T:incoming_invoice_set_draft_success",
         false,
         {"refreshIncoming:i1", "form:i1"}},
        {incomingOf(InvoiceStatuses::WaitingImport).build(),
         "proccess",
         invoiceActionSheetsIncomingBase + "/import-invoice",
         R"({"id":"i1"})",
         "T:invoice_imported",
         false,
         {"refreshIncoming:i1"}},
        {incomingOf(InvoiceStatuses::Imported).build(),
         "undo_process",
         invoiceActionSheetsIncomingBase + "/undo-imported-invoice",
         R"({"id":"i1"})",
         "T:invoice_imported",
         false,
         {"refreshIncoming:i1"}},
    };
    for (const auto &c : cases) {
        modals().closeAll();
        snackbars().closeAll();
        backend.clearRequests();
        calls.clear();
        open(c.invoice);
        tapEntry(c.label);
        EXPECT_EQ(message(), c.message) << c.label;
        EXPECT_EQ(only("POST", c.path).body, c.body) << c.label;
        // The hooks may run after the message, so the test waits until there are as many calls as
        // expected. The comparison that follows checks their content and order.
        ASSERT_TRUE(test::waitUntil([&] { return calls.size() >= c.calls.size(); })) << c.label;
        EXPECT_EQ(calls, c.calls) << c.label;
        EXPECT_EQ(sheetOpenSomewhere(), c.sheetStays) << c.label;
    }
}

TEST_F(InvoiceActionSheetsTest, AFailedImportClosesTheSheetAndAFailedUndoKeepsIt)
{
    fillHooks();
    backend.on("POST", invoiceActionSheetsIncomingBase + "/import-invoice",
               FakeBackend::json(test::refusedJson, 400));
    backend.on("POST", invoiceActionSheetsIncomingBase + "/undo-imported-invoice",
               FakeBackend::json(test::refusedJson, 400));
    open(incomingOf(InvoiceStatuses::WaitingImport).build());
    tapEntry("proccess");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // An import closes its sheet whatever the outcome, so the failure is told by the message
    // alone.
    ASSERT_TRUE(test::waitUntil([&] { return !sheetOpenSomewhere(); }));

    // A refused undo, of an import or of a cancellation, keeps its sheet.
    backend.on("POST", invoiceActionSheetsIncomingBase + "/undo-cancelled-invoice",
               FakeBackend::json(test::refusedJson, 400));
    // The rollback flag is set on the cancelled invoice because undo_cancel is offered by that
    // flag; without it tapEntry would find no entry.
    const std::pair<api::InvoiceDto, const char *> undos[] = {
        {incomingOf(InvoiceStatuses::Imported).build(), "undo_process"},
        {incomingOf(InvoiceStatuses::Cancelled).setCanCancellationRollback(true).build(),
         "undo_cancel"},
    };
    for (const auto &[invoice, label] : undos) {
        snackbars().closeAll();
        modals().closeAll();
        open(invoice);
        tapEntry(label);
        EXPECT_EQ(message(), "Kayıt reddedildi") << label;
        // Gives a wrong close or refresh the time to happen before its absence is checked.
        test::spinFor(50ms);
        EXPECT_TRUE(sheetOpen()) << label;
        // The list is not cleared anywhere in this test, so it also covers the failed import
        // above: no hook was called there either.
        EXPECT_TRUE(calls.isEmpty()) << label << ": no refresh after a failure";
    }
}

TEST_F(InvoiceActionSheetsTest, IncomingEntriesOfOtherFeaturesCloseTheSheetAndCallTheirOwners)
{
    // One invoice that offers the four labels below: Imported and unpaid give the payment and the
    // rematch, the flag gives the cancellation, and share comes with the basic scenario.
    const auto imported
        = incomingOf(InvoiceStatuses::Imported).setIsPaid(false).setCanCancellable(true).build();
    // Not there yet: a clear word, and the sheet stays.
    for (const char *label :
         {"invoice_payment", "rematch_stocks_or_services", "cancel_invoice", "share"}) {
        modals().closeAll();
        snackbars().closeAll();
        open(imported);
        tapEntry(label);
        // The hooks are still empty here, because fillHooks() is called after this loop. With an
        // empty hook the tap has to end in a message and not in a call of an empty function.
        EXPECT_EQ(message(), "T:invoice_action_not_available") << label;
        EXPECT_TRUE(sheetOpen()) << label;
    }
    fillHooks();
    // The share hook is the same one that the outgoing sheet uses. The cancellation goes to the
    // owner's sheet, and no write is sent from here.
    const std::pair<const char *, QString> cases[] = {
        {"invoice_payment", "pay:invoice_payment"},
        {"rematch_stocks_or_services", "rematch"},
        {"cancel_invoice", "cancelSheet"},
        {"share", "share"},
    };
    for (const auto &[label, call] : cases) {
        modals().closeAll();
        calls.clear();
        open(imported);
        tapEntry(label);
        EXPECT_EQ(calls, QStringList {call}) << label;
        EXPECT_FALSE(sheetOpenSomewhere()) << label;
    }

    // A draft's edit opens the form; its share previews the draft instead of the share sheet.
    modals().closeAll();
    calls.clear();
    open(incomingOf(InvoiceStatuses::Draft).setIsDraft(true).build());
    tapEntry("edit");
    EXPECT_EQ(calls, QStringList {"form:i1"});
    EXPECT_FALSE(sheetOpenSomewhere());
    calls.clear();
    backend.clearRequests();
    // Refused so that no document opens; the request itself is what shows that the draft is being
    // previewed.
    backend.on("GET", invoiceActionSheetsIncomingBase + "/draft-invoice-as-stream",
               FakeBackend::json(test::refusedJson, 400));
    open(incomingOf(InvoiceStatuses::Draft).setIsDraft(true).build());
    tapEntry("share");
    ASSERT_TRUE(test::waitUntil([&] {
        return sent("GET", invoiceActionSheetsIncomingBase + "/draft-invoice-as-stream") == 1;
    }));
    // The share hook is filled, so an empty list proves that the draft's share took the other way.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(sheetOpenSomewhere());
}

TEST_F(InvoiceActionSheetsTest, ARejectedEInvoiceOpensTheCancelFormFromTheViewModelToo)
{
    // Called on the view model directly, without the runner or a sheet, and with the reason passed
    // in. The form gets the same kind of route, and the flag "rejected" follows from the invoice's
    // status.
    outgoing().showOutgoingInvoiceCancelForm(invoiceOf(InvoiceStatuses::Rejected).build(),
                                             QStringLiteral("Eksik bilgi"));
    ASSERT_EQ(modals().count(), 1);
    EXPECT_EQ(modals().top()->properties().value("invoiceId"), "i1");
    EXPECT_EQ(modals().top()->properties().value("reason"), "Eksik bilgi");
    EXPECT_TRUE(modals().top()->properties().value("rejected").toBool());
}

// Each incoming write taken by the backend stays done when the read after it fails: its success
// shows, the read's own error after it, the sheet and the form go on as after a success, and a
// second tap while the first runs sends nothing.
TEST_F(InvoiceActionSheetsTest, IncomingWritesStayDoneWhenTheReadAfterThemFails)
{
    fillHooks();
    const QString rowPath = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");
    const QString listPath = QStringLiteral("/api/app/invoice-query/invoices");
    // Starts from the recorders that fillHooks() installed and replaces two of them with real
    // reads. The others still record, so calls now holds "form:i1" for one case and stays empty
    // for the rest.
    InvoiceActionHooks hooks = sheets->hooks();
    hooks.refreshIncomingInvoice = [this](std::optional<std::string> id) -> QCoro::Task<> {
        co_await locator.get<ApiClient>().group<InvoiceQueryApi>().getInvoiceById(id.value_or(""));
    };
    hooks.getIncomingInvoices = [this]() -> QCoro::Task<> {
        co_await locator.get<ApiClient>().group<InvoiceQueryApi>().getInvoices({}, "", 20);
    };
    sheets->setHooks(std::move(hooks));
    backend.onJson("GET", rowPath, test::dataJson(test::invoiceJson("i1")));
    // The row and the list fail with different texts, so the message shown tells which of the two
    // was read after the write.
    backend.failAnswer("GET", rowPath, 1, FakeBackend::refused("Satır okunamadı"), true);
    backend.failAnswer("GET", listPath, 1, FakeBackend::refused("Liste okunamadı"), true);
    // The messages are collected in shown, because the test needs both texts and their order and
    // not just the latest one.
    recordShownMessages();
    struct Case
    {
        api::InvoiceDto invoice;
        const char *label;
        int nth;
        QString method;
        QString path;
        const char *success;
        const char *readError;
        bool sheetStays;
        QStringList calls;
    };
    // Six of the writes are followed by a read of the row. The deletion is followed by a read of
    // the list, hence its different error text. Setting as draft still opens the form after the
    // failed read, since the write itself was accepted.
    const Case cases[] = {
        {incomingOf(InvoiceStatuses::WaitingImport).build(),
         "proccess",
         0,
         "POST",
         invoiceActionSheetsIncomingBase + "/import-invoice",
         "T:invoice_imported",
         "Satır okunamadı",
         false,
         {}},
        {incomingOf(InvoiceStatuses::Imported).build(),
         "undo_process",
         0,
         "POST",
         invoiceActionSheetsIncomingBase + "/undo-imported-invoice",
         "T:invoice_imported",
         "Satır okunamadı",
         false,
         {}},
        {incomingOf(InvoiceStatuses::WaitingConfirmation).build(),
         "sign",
         0,
         "POST",
         invoiceActionSheetsIncomingBase + "/confirm-invoice",
         "T:incoming_invoice_confirm_success",
         "Satır okunamadı",
         false,
         {}},
        {incomingOf(InvoiceStatuses::Draft).build(),
         "sign",
         0,
         "POST",
         invoiceActionSheetsIncomingBase + "/save",
         "T:incoming_invoice_save_success",
         "Satır okunamadı",
         false,
         {}},
        {incomingOf(InvoiceStatuses::Rejected).setCanCancellationRollback(true).build(),
         "undo_cancel",
         0,
         "POST",
         invoiceActionSheetsIncomingBase + "/undo-cancelled-invoice",
         "T:incoming_invoice_undo_cancel_success",
         "Satır okunamadı",
         false,
         {}},
        {incomingOf(InvoiceStatuses::Saved).build(),
         "set_as_draft_and_update",
         0,
         "POST",
         invoiceActionSheetsIncomingBase + "/set-incoming-invoice-as-draft",
         "T:incoming_invoice_set_draft_success",
         "Satır okunamadı",
         false,
         {"form:i1"}},
        {incomingOf(InvoiceStatuses::Draft, InvoiceScenarios::EArsiv).build(),
         "delete",
         0,
         "DELETE",
         invoiceActionSheetsIncomingBase + "/i1/draft-invoice",
         "T:invoice_draft_delete_success",
         "Liste okunamadı",
         false,
         {}},
    };
    for (const auto &c : cases) {
        modals().closeAll();
        snackbars().closeAll();
        messages().reset();
        backend.clearRequests();
        calls.clear();
        shown.clear();
        open(c.invoice);
        tapEntry(c.label, c.nth);
        // The deletion asks before it writes, while the other rows go on from the tap. The check
        // lets one loop serve both.
        if (topDialog())
            topDialog()->confirm();
        // A second tap while the first write runs.
        if (sheetOpen())
            tapEntry(c.label, c.nth);
        // If the second tap brought up a question, it is confirmed as well. Otherwise a repeated
        // write would be held back by the dialog and not by the guard under test.
        if (topDialog())
            topDialog()->confirm();
        // The read's error is the last thing expected to be shown, so its arrival means that both
        // the write and the read have been answered.
        ASSERT_TRUE(test::waitUntil([&] { return shown.contains(c.readError); }))
            << c.label << ": " << shown.join(u'|').toStdString();
        // Waits for remaining work before counting, so that a late second write would still be
        // seen.
        EXPECT_TRUE(test::waitUntilSettled()) << c.label;
        EXPECT_EQ(sent(c.method, c.path), 1u) << c.label;
        // Must stop the test when the text is missing: indexOf gives -1 then, and -1 would pass
        // the "comes before" comparison on the next line.
        ASSERT_GE(shown.indexOf(c.success), 0) << c.label << ": " << shown.join(u'|').toStdString();
        EXPECT_LT(shown.indexOf(c.success), shown.indexOf(c.readError)) << c.label;
        EXPECT_EQ(sheetOpenSomewhere(), c.sheetStays) << c.label;
        EXPECT_EQ(calls, c.calls) << c.label;
    }
}

// A state write the backend took sets the invoice's rows and its open sheet from its own answer,
// though every read of the row after it fails: neither offers what the invoice no longer
// allows, so the same tap cannot send the write again.
TEST_F(InvoiceActionSheetsTest, TheRowsAndTheSheetFollowAWriteWhoseReadFails)
{
    fillHooks();
    const QString rowPath = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");
    const QString listPath = QStringLiteral("/api/app/invoice-query/invoices");
    // One failing read for the three places that refresh a row: the runner's hook, the sales list
    // and the purchase list. Whatever the checks find changed must therefore come from the write's
    // answer.
    const auto readRow = [this](std::optional<std::string> id) -> QCoro::Task<> {
        co_await locator.get<ApiClient>().group<InvoiceQueryApi>().getInvoiceById(id.value_or(""));
    };
    InvoiceActionHooks hooks = sheets->hooks();
    hooks.refreshIncomingInvoice = readRow;
    sheets->setHooks(std::move(hooks));
    // The sales and purchase lists: what the write set in their rows.
    QStringList written;
    // Plays the part of the row in a list. A write arrives as a function that takes the present
    // row and gives back the changed one, or nothing.
    std::optional<api::InvoiceDto> listRow;
    const auto record = [&written, &listRow](const std::string &id, const InvoiceRowWrite &write) {
        // Applies the write to the present row. Once the row is gone it stays gone until the next
        // case sets it again. The note is "id:status" with the status as a number, and 0 when
        // there is no row or no status.
        listRow = listRow ? write(*listRow) : std::nullopt;
        const auto now = listRow ? listRow->status() : std::nullopt;
        written << QStringLiteral("%1:%2").arg(QString::fromStdString(id)).arg(now ? int(*now) : 0);
    };
    // Takes the hooks that the store already has and changes two, so the rest keep working as the
    // base fixture set them.
    InvoiceListHooks sales = store().listHooks();
    sales.refreshInvoice = readRow;
    sales.showInvoiceWritten = record;
    store().setListHooks(std::move(sales));
    IncomingInvoiceListHooks purchases;
    purchases.refreshIncomingInvoice = readRow;
    purchases.showIncomingInvoiceWritten = record;
    store().setIncomingListHooks(std::move(purchases));
    backend.onJson("GET", rowPath, test::dataJson(test::invoiceJson("i1")));
    // Both reads fail with the same text here, so one condition can wait for the end of each case,
    // whichever read it leads to.
    backend.failAnswer("GET", rowPath, 1, FakeBackend::refused("Satır okunamadı"), true);
    backend.failAnswer("GET", listPath, 1, FakeBackend::refused("Satır okunamadı"), true);
    // Needed for the first case, as a saved invoice offers the send entry with a registration
    // only.
    giveProviderRegistration();
    recordShownMessages();
    IncomingInvoiceViewModel &incoming = locator.get<IncomingInvoiceViewModel>();
    struct Case
    {
        const char *name;
        api::InvoiceDto invoice;
        // Taps the entry, or answers the reject sheet, and says yes to what it asks.
        std::function<void()> act;
        QString path;
        InvoiceStatuses now;
        QStringList gone; // the entries the invoice no longer offers
    };
    // Returns a function that is run later, once the case's sheet is open. The loop confirms as
    // long as a question is on top, which fits an entry without questions as well as the basic
    // cancellation with its two.
    const auto tapAndConfirm = [this](const char *label) {
        return [this, label] {
            tapEntry(QString::fromUtf8(label));
            while (topDialog())
                topDialog()->confirm();
        };
    };
    // Rejecting is not a single tap, so it drives the view model directly: the reject sheet, the
    // reason, then the question. Confirming a second time while the first answer is running must
    // not send again, which the count of one request checks later.
    const auto reject = [this, &incoming] {
        modals().closeAll();
        incoming.showRejectSheet(QStringLiteral("i1"));
        incoming.confirmReject(QStringLiteral("i1"), QStringLiteral("Eksik teslim"));
        topDialog()->confirm();
        // The sheet's button again while the first answer runs.
        incoming.confirmReject(QStringLiteral("i1"), QStringLiteral("Eksik teslim"));
        if (topDialog())
            topDialog()->confirm();
    };
    // Each row gives the status expected after the write and the entries that must disappear with
    // it. Accepting and rejecting use the same path, so the new status has to follow from the
    // answer that was given and not from the path. Undoing an import leads back to WaitingImport,
    // so its entry and the rematch go away.
    const Case cases[] = {
        {"send",
         invoiceOf(InvoiceStatuses::Saved).build(),
         tapAndConfirm("invoice_send_to_provider"),
         invoiceActionSheetsOutgoingBase + "/send-to-provider",
         InvoiceStatuses::Sent,
         {"invoice_send_to_provider"}},
        {"e-archive cancel",
         invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::EArsiv).setCanCancellable(true).build(),
         tapAndConfirm("reject"),
         invoiceActionSheetsOutgoingBase + "/cancel-invoice",
         InvoiceStatuses::Cancelled,
         {"reject", "share"}},
        {"basic cancel",
         invoiceOf(InvoiceStatuses::Sent).build(),
         tapAndConfirm("kep_gib_cancel"),
         invoiceActionSheetsOutgoingBase + "/cancel-invoice",
         InvoiceStatuses::Cancelled,
         {"kep_gib_cancel"}},
        {"revert",
         invoiceOf(InvoiceStatuses::Cancelled).build(),
         tapAndConfirm("kep_gib_cancel_revert"),
         invoiceActionSheetsOutgoingBase + "/set-cancelled-invoice-as-sent",
         InvoiceStatuses::Sent,
         {"kep_gib_cancel_revert"}},
        {"accept",
         incomingOf(InvoiceStatuses::WaitingConfirmation).build(),
         tapAndConfirm("sign"),
         invoiceActionSheetsIncomingBase + "/confirm-invoice",
         InvoiceStatuses::Accepted,
         {"sign", "reject_invoice"}},
        {"reject",
         incomingOf(InvoiceStatuses::WaitingConfirmation).build(),
         reject,
         invoiceActionSheetsIncomingBase + "/confirm-invoice",
         InvoiceStatuses::Rejected,
         {"sign", "reject_invoice"}},
        {"process",
         incomingOf(InvoiceStatuses::WaitingImport).build(),
         tapAndConfirm("proccess"),
         invoiceActionSheetsIncomingBase + "/import-invoice",
         InvoiceStatuses::Imported,
         {"proccess"}},
        {"undo process",
         incomingOf(InvoiceStatuses::Imported).build(),
         tapAndConfirm("undo_process"),
         invoiceActionSheetsIncomingBase + "/undo-imported-invoice",
         InvoiceStatuses::WaitingImport,
         {"undo_process", "rematch_stocks_or_services"}},
        // Its status is the backend's to tell; that it was undone, its answer's.
        {"undo cancel",
         incomingOf(InvoiceStatuses::Cancelled).setCanCancellationRollback(true).build(),
         tapAndConfirm("undo_cancel"),
         invoiceActionSheetsIncomingBase + "/undo-cancelled-invoice",
         InvoiceStatuses::Cancelled,
         {"undo_cancel"}},
    };
    for (const auto &c : cases) {
        // Adds the name of the case to failures below, including those raised inside open() and
        // tapEntry(), which know nothing of the case.
        SCOPED_TRACE(c.name);
        modals().closeAll();
        snackbars().closeAll();
        messages().reset();
        backend.clearRequests();
        shown.clear();
        written.clear();
        // The same invoice is put in the list's row, in home's last transactions and in the
        // selection. These are the places that have to follow the write, and the checks below go
        // through them one by one.
        listRow = c.invoice;
        store().setLastTransactions({c.invoice});
        store().setSelectedInvoice(c.invoice);
        open(c.invoice);
        // The entries must be there before the write; otherwise their absence afterwards would
        // prove nothing.
        const QStringList before = labelsOf(model->entries());
        for (const QString &entry : c.gone)
            ASSERT_TRUE(before.contains(entry)) << entry.toStdString();
        c.act();
        ASSERT_TRUE(test::waitUntil([&] { return shown.contains("Satır okunamadı"); }))
            << shown.join(u'|').toStdString();
        ASSERT_TRUE(test::waitUntilSettled());
        // One write, also for the rejection that was confirmed twice.
        EXPECT_EQ(sent("POST", c.path), 1u);

        // The expected note is built like the recorded one. Comparing it with a list of one
        // element also shows that the row was written once and not again after the failed read.
        const QString status = QStringLiteral("i1:%1").arg(int(c.now));
        EXPECT_EQ(written, QStringList {status}) << "the list's row";
        // Asserted before front() is used, which needs a row to be there.
        ASSERT_EQ(store().lastTransactions().size(), 1u);
        EXPECT_EQ(store().lastTransactions().front().status(), c.now) << "home's row";
        EXPECT_EQ(store().selectedInvoice()->status(), c.now) << "the shown invoice";
        // The sheet still open (a send keeps it) and the sheet the row opens now.
        if (model && sheetOpenSomewhere()) {
            // The open sheet must change in place: its card shows the new status and its entries
            // are worked out again, though no read has succeeded.
            EXPECT_EQ(model->card()["statusKey"], invoiceStatusKey(c.now));
            for (const QString &entry : c.gone)
                EXPECT_FALSE(labelsOf(model->entries()).contains(entry))
                    << "the open sheet offers " << entry.toStdString();
        }
        modals().closeAll();
        // Opens a new sheet from the stored row, as a user would after coming back to the list.
        // The entries that are gone must not return this way either, or the same write could be
        // sent once more.
        open(store().lastTransactions().front());
        for (const QString &entry : c.gone)
            EXPECT_FALSE(labelsOf(model->entries()).contains(entry))
                << "the row offers " << entry.toStdString();
    }
    backend.clearFailures();
    store().setIncomingListHooks({});
}
