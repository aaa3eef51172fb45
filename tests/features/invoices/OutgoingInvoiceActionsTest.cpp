/*
 * Runs the view model's outgoing invoice actions (signing, sending, cancelling, reverting,
 * deleting, going back to draft) against a fake backend, and checks the requests sent, the
 * dialogs, sheets and messages shown, and the rows refreshed. The fixture wires recording
 * callbacks into the view model, so a test reads the order of follow-up steps from the shared
 * calls list. Most tests walk a table of cases and must clear requests, calls, modals and messages
 * between rounds, because that state lives as long as the fixture. Work that goes on after a call
 * returns is waited for before it is checked.
 */
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"

#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "api/serialization/Iso8601.h"
#include "features/home/HomeViewModel.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceStore.h"
#include "net/ApiClient.h"
#include "tests/features/invoices/FakeInvoiceSteps.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/OpenSheets.h"
#include "tests/support/Settled.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The paths below are built from this string while the file's globals are initialised, in the
// order they are written, so it has to stay first.
const QString base = QStringLiteral("/api/app/outgoing-invoice");
const QString savePath = base + "/save";
const QString sendPath = base + "/send-to-provider";
const QString cancelPath = base + "/cancel-invoice";

// Builds the backend's answer to a signing. The flag decides what follows: with true the view
// model opens the question whether to send the invoice to the provider, with false it ends without
// one. The flag is inserted as a bare word, so it arrives as a JSON boolean and not as a string.
const QByteArray saveAnswer(bool send)
{
    return QStringLiteral(R"({"status":{"success":true},)"
                          R"("data":{"invoiceId":"i1","shouldSendToProvider":%1}})")
        .arg(send ? "true" : "false")
        .toUtf8();
}

class OutgoingInvoiceActionsTest : public test::InvoiceFixture
{
protected:
    test::FakeInvoiceSteps steps;
    void SetUp() override
    {
        // The inherited set-up comes first, since everything after it works on the inherited
        // backend and view model.
        InvoiceFixture::SetUp();
        // The form that back-to-draft opens reads these.
        answerEditorLoads();
        // By default a signing succeeds and asks nothing. Tests that need the question or a
        // failure replace this answer themselves.
        backend.onJson("POST", savePath, saveAnswer(false));
        backend.onJson("POST", sendPath, test::idJson);
        backend.onJson("POST", base + "/*", test::okJson);
        backend.onJson("DELETE", base + "/*", test::okJson);
        test::FakeInvoiceSteps::Receiver receiver;
        // Loading the receiver leaves a trace in calls: the default invoice gives "act:a1", and
        // one without an act id would give "act:none". The co_return is needed even though nothing
        // is awaited, because it makes the lambda a coroutine that returns a task.
        receiver.getActById = [this](std::optional<std::string> act) -> QCoro::Task<> {
            calls << "act:" + QString::fromStdString(act.value_or("none"));
            co_return;
        };
        receiver.hasSelectedAct = [this] { return actFound; };
        receiver.hasGibUserPkAlias = [this] { return hasAlias; };
        receiver.gibUserFirstCreationTime = [this] { return joined; };
        // Leaves "toTemel" in calls, which is how the e-archive test sees that the scenario was to
        // be changed.
        receiver.updateActScenario = [this]() -> QCoro::Task<> {
            calls << "toTemel";
            co_return;
        };
        steps.setReceiver(receiver);
        // The view model is handed the address of a fixture member, so that member has to outlive
        // the use; TearDown takes the pointer back.
        outgoing().setSteps(&steps);
    }
    void TearDown() override
    {
        // Detached before the inherited tear-down and before steps is destroyed, so the view model
        // keeps no pointer to a dead object.
        outgoing().setSteps(nullptr);
        InvoiceFixture::TearDown();
    }

    // The default is a basic draft "i1" for act "a1", issued on 1 December 2026 at 09:00. The
    // expected request bodies, the "refresh:i1" and "act:a1" entries and the joining times in the
    // e-archive test depend on these values.
    static api::InvoiceDto invoice(api::InvoiceScenarios scenario = api::InvoiceScenarios::Temel,
                                   api::InvoiceStatuses status = api::InvoiceStatuses::Draft)
    {
        return api::InvoiceDtoBuilder()
            .setId("i1")
            .setActId("a1")
            .setScenario(scenario)
            .setStatus(status)
            .setDirection(api::InvoiceDirection::Outgoing)
            .setIssueDate(api::DateTime::utc(2026, 12, 1, 9))
            .build();
    }
    // Puts a sheet on the modal stack for an action to close or leave, so that the modal count
    // afterwards tells which happened.
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }

    bool actFound = true;
    bool hasAlias = false;
    // Empty means that the backend gave no joining time. For an e-archive receiver with a mailbox
    // this stops the signing just as an early time does.
    std::optional<api::DateTime> joined;
};

} // namespace

// Follows one signing from the save request through the question to the send request, then checks
// the cancel answer and the provider registration. Signing and sending are two requests, and the
// second goes out after the dialog is confirmed.
TEST_F(OutgoingInvoiceActionsTest, SigningAsksBeforeSendingAndSendingSaysSo)
{
    backend.onJson("POST", savePath, saveAnswer(true));
    test::awaitTask(outgoing().saveOutgoingInvoiceDraft(invoice()));
    EXPECT_EQ(only("POST", savePath).body, R"({"companyId":"c1","invoiceId":"i1"})");
    // The exact list also fixes the order: the receiver act is loaded first, and the row is
    // refreshed after the save.
    EXPECT_EQ(calls, (QStringList {"act:a1", "refresh:i1"}));
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->titleKey(), "invoice_will_be_send_to_provider");
    EXPECT_FALSE(snackbars().isVisible()) << "signing alone says nothing";

    topDialog()->confirm();
    // Confirming returns at once while the send runs on, so the request has to be waited for
    // before its body is read.
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", sendPath) == 1; }));
    EXPECT_EQ(only("POST", sendPath).body, R"({"companyId":"c1","invoiceId":"i1"})");
    EXPECT_EQ(message(), "T:outgoing_invoice_send_provider_success");
    // The signing already left a "refresh:i1". The list is not cleared in between, so this looks
    // at its last entry.
    EXPECT_EQ(calls.last(), "refresh:i1");

    // Answering cancel leaves the invoice signed and unsent.
    backend.clearRequests();
    // The save route still answers true here, so the question opens a second time.
    test::awaitTask(outgoing().saveOutgoingInvoiceDraft(invoice()));
    topDialog()->cancel();
    // There is no event to wait for when nothing should happen. The pause gives an unwanted send
    // time to reach the backend before the count is checked.
    test::spinFor(100ms);
    EXPECT_EQ(sent("POST", sendPath), 0u);

    // With an activated provider registration both requests name it.
    companies().setInvoiceSvcProviderRegistrationWithActivations(
        api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(std::vector {
            api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder()
                .setId("reg-1")
                .setActivations(api::ListBuilder<api::InvoiceSvcProviderActivationDto>())
                .build()}));
    // Back to an answer that does not ask, so that an empty modal stack below shows that the flag,
    // and not the signing itself, opens the question.
    backend.onJson("POST", savePath, saveAnswer(false));
    backend.clearRequests();
    test::awaitTask(outgoing().saveOutgoingInvoiceDraft(invoice()));
    EXPECT_EQ(only("POST", savePath).body,
              R"({"companyId":"c1","invoiceId":"i1","invoiceSvcProviderRegistrationId":"reg-1"})");
    EXPECT_EQ(modals().count(), 0) << "no question when the backend does not ask";
}

// Covers the two ways a failed signing is shown. A message that contains the issue date sentence
// opens a dialog, and other failures go to the snackbar. In both the task still fails, so the
// caller learns of it too.
TEST_F(OutgoingInvoiceActionsTest, ASigningFailureIsShownAndPassedOn)
{
    // The sentence is wrapped in other text, so the check holds only if the view model finds it
    // inside a longer message. The raw string needs its own delimiter, because the text contains a
    // closing bracket followed by a quote, which would end a plain one.
    backend.onJson("POST", savePath,
                   QStringLiteral(R"json({"error":{"message":"Hata: %1 (kod 7)"}})json")
                       .arg(OutgoingInvoiceViewModel::issueDateTooEarlySentence)
                       .toUtf8(),
                   400);
    // Gives the confirmed dialog a page to leave: with /income on top of /home, going back one
    // page ends on /home.
    navigator().pushNamed("/income");
    EXPECT_TRUE(failureOf(outgoing().saveOutgoingInvoiceDraft(invoice())));
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->titleKey(), "invoice_issue_date_should_be_updated");
    EXPECT_FALSE(topDialog()->showCancel());
    topDialog()->confirm();
    EXPECT_EQ(navigator().currentRoute(), "/home") << "the screen under the dialog goes too";

    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString message;
    };
    // The hanging backend in the last case answers nothing, so that case lasts as long as the
    // time-out does.
    shortenTimeOuts();
    // A failure can come as an error status, as a success status whose body says success is false,
    // or as no answer at all. The expected text is checked both in the task's failure and in the
    // snackbar.
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"refused in a success answer",
         FakeBackend::json(R"({"status":{"success":false,"message":"İmza hatası"}})"),
         "İmza hatası"},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
    };
    for (const auto &c : cases) {
        // A message left from the round before could otherwise be read as this round's.
        snackbars().closeAll();
        calls.clear();
        backend.on("POST", savePath, c.reply);
        EXPECT_EQ(failureOf(outgoing().saveOutgoingInvoiceDraft(invoice())), c.message) << c.name;
        EXPECT_EQ(message(), c.message) << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name;
        // A signing that failed does not refresh the row, unlike a failed send, which does.
        EXPECT_FALSE(calls.contains("refresh:i1")) << c.name;
    }
}

// Here the task ends without a failure although the send was refused: the error is shown, and the
// row is refreshed all the same.
TEST_F(OutgoingInvoiceActionsTest, ASendTheBackendRefusedIsShownFailedAndTheRowRefreshed)
{
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString message;
    };
    // An empty message means that the text is not compared. For the dropped connection the test
    // only asks that the success message is not what the user sees.
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"refused in a success answer",
         FakeBackend::json(R"({"status":{"success":false,"message":"Gönderilemedi"}})"),
         "Gönderilemedi"},
        {"dropped", FakeBackend::faulty(FakeBackend::Fault::Reset), ""},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        calls.clear();
        backend.on("POST", sendPath, c.reply);
        test::awaitTask(outgoing().sendOutgoingInvoice(invoice()));
        // Kept in a variable so that the snackbar can be compared with it further down, which
        // shows that no later message took its place.
        const QString shown = message();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown, c.message) << c.name;
        }
        EXPECT_NE(shown, "T:outgoing_invoice_send_provider_success") << c.name;
        EXPECT_EQ(snackbars().message(), shown) << c.name;
        EXPECT_TRUE(calls.contains("refresh:i1")) << c.name;
    }
}

// The issue date is the local time the user typed (09:00 here), in either answer form; the
// joining time is the backend's own stamp of a moment.
TEST_F(OutgoingInvoiceActionsTest, AnEArchiveReceiverWithAMailboxOnTheIssueDateStopsTheSigning)
{
    // A moment given by the local clock of the machine's zone.
    const auto at = [](int hour, int minute = 0, int second = 0) {
        // Builds the moment from local clock digits, so the cases hold in any time zone. On a
        // machine three hours ahead of UTC, at(9) is 06:00 UTC, the same moment as an issue date
        // typed as 09:00 there.
        return api::DateTime::local(2026, 12, 1, hour, minute, second).toUtc();
    };
    struct Case
    {
        const char *name;
        api::InvoiceScenarios scenario;
        bool alias;
        std::optional<api::DateTime> joined;
        bool signs;
    };
    // The signing stops when three things hold together: the scenario is EArsiv, the receiver has
    // a mailbox, and the joining time is missing or not later than the issue time. The limit is
    // tested to the second: joined at 09:00:00 stops it, joined at 09:00:01 does not. The first
    // two cases have no joining time either and still sign, because one of the other conditions
    // fails.
    const Case cases[] = {
        {"basic invoice", api::InvoiceScenarios::Temel, true, std::nullopt, true},
        {"no mailbox", api::InvoiceScenarios::EArsiv, false, std::nullopt, true},
        {"joined a second later", api::InvoiceScenarios::EArsiv, true, at(9, 0, 1), true},
        {"joined two hours later", api::InvoiceScenarios::EArsiv, true, at(11), true},
        {"joined at the issue time", api::InvoiceScenarios::EArsiv, true, at(9), false},
        {"joined two hours before", api::InvoiceScenarios::EArsiv, true, at(7), false},
        {"joined long before", api::InvoiceScenarios::EArsiv, true, api::DateTime::utc(2025, 1, 1),
         false},
        {"no joining time", api::InvoiceScenarios::EArsiv, true, std::nullopt, false},
    };
    // Both forms have to mean 09:00 local. If the Z were taken as UTC, a machine three hours ahead
    // would read 12:00, and the receiver who joined at 11:00 would wrongly count as joined before
    // the issue time.
    for (const char *issued : {"2026-12-01T09:00:00.000Z", "2026-12-01T09:00:00"}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", issue date " << issued);
            // A dialog left by an earlier case would otherwise satisfy the check for this one.
            modals().closeAll();
            backend.clearRequests();
            calls.clear();
            hasAlias = c.alias;
            joined = c.joined;
            api::InvoiceDtoBuilder draft = invoice(c.scenario).toBuilder();
            draft.setIssueDate(api::parseIso8601DateTime(issued));
            test::awaitTask(outgoing().saveOutgoingInvoiceDraft(draft.build()));
            EXPECT_EQ(sent("POST", savePath), c.signs ? 1u : 0u);
            // The change of scenario is asked for exactly in the cases that do not sign.
            EXPECT_EQ(calls.contains("toTemel"), !c.signs);
            if (!c.signs) {
                // An assertion rather than an expectation, because the next lines go through the
                // pointer.
                ASSERT_TRUE(topDialog());
                EXPECT_EQ(topDialog()->contentKey(), "act_has_pk_on_earchive_sign_desc");
                EXPECT_TRUE(topDialog()->showCancel());
            }
        }
    }
    // This is the dialog of the last case in the table, so that case has to be one that stops the
    // signing.
    topDialog()->cancel();
    EXPECT_EQ(navigator().currentRoute(), "/home");

    // Sending the same case cancels the invoice once the dialog closes, however it closes.
    backend.clearRequests();
    // The receiver still has the last case's values, a mailbox and no joining time, and that is
    // what stops this send.
    test::awaitTask(outgoing().sendOutgoingInvoice(invoice(api::InvoiceScenarios::EArsiv)));
    EXPECT_EQ(sent("POST", sendPath), 0u);
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->contentKey(), "act_has_pk_on_earchive_provider_desc");
    EXPECT_FALSE(topDialog()->showCancel());
    topDialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", cancelPath) == 1; }));
    EXPECT_EQ(message(), "T:outgoing_invoice_cancel_success");
    // The wait above ends at the first cancel request. Confirming also closes the dialog, so the
    // pause gives a second request time to show before the count is checked again.
    test::spinFor(100ms);
    EXPECT_EQ(sent("POST", cancelPath), 1u);

    // Without a receiver act nothing is signed and nothing shown.
    modals().closeAll();
    snackbars().closeAll();
    backend.clearRequests();
    // Changes what hasSelectedAct answers. The request list must then stay empty altogether, so no
    // read is allowed either.
    actFound = false;
    test::awaitTask(outgoing().saveOutgoingInvoiceDraft(invoice()));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(modals().count(), 0);
}

// One table serves two loops: the first has the backend accept the actions, the second has it
// refuse them.
TEST_F(OutgoingInvoiceActionsTest, StateActionsSendTheirRequestRefreshTheRowAndSaySo)
{
    struct Case
    {
        const char *name;
        // A function and not a task, because both loops start the action anew.
        std::function<QCoro::Task<>()> act;
        const char *method;
        QString path;
        QStringList query;
        const char *key;
        // Cancel and revert close the sheet they were started from, while deleteDraftInvoice by
        // itself leaves it open.
        bool closesSheet;
    };
    const QByteArray param = R"({"companyId":"c1","invoiceId":"i1"})";
    // A cancel without a note sends no query at all, but an empty note still sends "note=". The
    // two must stay distinct.
    const Case cases[] = {
        {"cancel",
         [this] { return outgoing().cancelInvoiceBody(std::string("i1")); },
         "POST",
         cancelPath,
         {},
         "T:outgoing_invoice_cancel_success",
         true},
        {"cancel with a note",
         [this] { return outgoing().cancelInvoiceWithNote("i1", QStringLiteral("Hatalı tutar")); },
         "POST",
         cancelPath,
         {"note=Hatalı tutar"},
         "T:outgoing_invoice_cancel_success",
         true},
        {"cancel with an empty note",
         [this] { return outgoing().cancelInvoiceWithNote("i1", QString()); },
         "POST",
         cancelPath,
         {"note="},
         "T:outgoing_invoice_cancel_success",
         true},
        {"revert",
         [this] { return outgoing().setCancelledInvoiceAsSent("i1"); },
         "POST",
         base + "/set-cancelled-invoice-as-sent",
         {},
         "T:outgoing_invoice_cancel_success",
         true},
        {"delete",
         [this] { return outgoing().deleteDraftInvoice("i1"); },
         "DELETE",
         base + "/i1/draft-invoice",
         {},
         "T:invoice_draft_delete_success",
         false},
    };
    // The delete has to stay the last case. Requests are cleared at the start of a round, and the
    // check after the loop counts the list request that the delete made.
    for (const auto &c : cases) {
        snackbars().closeAll();
        modals().closeAll();
        backend.clearRequests();
        calls.clear();
        // Opened after the stack was emptied, so exactly one modal is there and the count
        // afterwards is 0 or 1.
        openSheet();
        test::awaitTask(c.act());
        const auto request = only(c.method, c.path);
        EXPECT_EQ(queryOf(request), c.query) << c.name;
        // The delete is left out here: it carries no such body to compare and reloads a list
        // instead of refreshing one row.
        if (QString(c.method) == "POST") {
            EXPECT_EQ(request.body, param) << c.name;
            EXPECT_EQ(calls, QStringList {"refresh:i1"}) << c.name;
        }
        EXPECT_EQ(message(), c.key) << c.name;
        EXPECT_EQ(modals().count(), c.closesSheet ? 0 : 1) << c.name;
    }
    // Deleting on the first home tab reloads the last transactions, on another the sales list.
    EXPECT_EQ(sent("GET", "/api/app/invoice-query/invoices"), 1u);
    // Leaves the first tab, so the same delete now calls the sales list hook, which shows up in
    // calls.
    locator.get<HomeViewModel>().setBottomNavigationBarIndex(2);
    calls.clear();
    test::awaitTask(outgoing().deleteDraftInvoice("i1"));
    EXPECT_EQ(calls, QStringList {"sales"});

    // A refusal changes nothing and says why.
    for (const auto &c : cases) {
        snackbars().closeAll();
        modals().closeAll();
        calls.clear();
        openSheet();
        backend.onJson(c.method, c.path, R"({"status":{"success":false,"message":"Olmadı"}})");
        EXPECT_EQ(failureOf(c.act()), "Olmadı") << c.name;
        EXPECT_EQ(message(), "Olmadı") << c.name;
        // Even the actions that close the sheet on success leave it open here, so the user can try
        // again from it.
        EXPECT_EQ(modals().count(), 1) << c.name;
        EXPECT_TRUE(calls.isEmpty()) << c.name;
    }
}

// A cancel or its revert closes the sheet it was asked from when the backend takes it, not the
// one on top by then: the revert waits without the overlay, and a sheet the user opened
// meanwhile stays. A refused one leaves its sheet open.
TEST_F(OutgoingInvoiceActionsTest, ALateCancelOrRevertClosesOnlyItsOwnSheet)
{
    // Each of these writes is run through all the cases below, which makes 15 rounds from 3 writes
    // and 5 cases.
    const struct
    {
        const char *name;
        QString path;
        std::function<QCoro::Task<>()> act;
    } writes[] = {
        {"cancel", cancelPath, [this] { return outgoing().cancelInvoiceBody(std::string("i1")); }},
        {"cancel with a note", cancelPath,
         [this] { return outgoing().cancelInvoiceWithNote("i1", QStringLiteral("Hatalı")); }},
        {"revert", base + "/set-cancelled-invoice-as-sent",
         [this] { return outgoing().setCancelledInvoiceAsSent("i1"); }},
    };
    using Road = test::LateRoad;
    // The last column lists the sheets that must still be open, the oldest first. Form.qml is the
    // write's own sheet. Home.qml was opened earlier on another page and must survive in all
    // cases.
    const test::SheetRoadCase cases[] = {
        {"answered at once", Road::Prompt, false, "Home.qml"},
        {"answered after another sheet opened over it", Road::AnotherSheetOpened, false,
         "Home.qml, Other.qml"},
        {"answered after the user closed it", Road::SheetClosed, false, "Home.qml"},
        {"answered after the user left its page", Road::PageLeft, false, "Home.qml"},
        {"refused", Road::Prompt, true, "Home.qml, Form.qml"},
    };
    for (const auto &write : writes)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + c.name);
            modals().closeAll();
            snackbars().closeAll();
            calls.clear();
            // Builds the stack from the bottom: a sheet on /home, then the /income page, then the
            // sheet on it that the write is asked from.
            navigator().pushNamedAndRemoveAll(QStringLiteral("/home"));
            modals().showSheet(QUrl(QStringLiteral("qrc:/Home.qml")));
            navigator().pushNamed(QStringLiteral("/income"));
            // The invoice's action sheet the write is asked from.
            modals().showSheet(QUrl(QStringLiteral("qrc:/Form.qml")));
            // The backend takes the request but holds its answer back, which leaves room for the
            // user's step between the two.
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("POST", write.path, held);
            backend.clearRequests();
            // Started without waiting for it, because the task cannot end while the answer is
            // held.
            outgoing().runWrite(write.act);
            // The user's step must come after the request has gone out, otherwise it would not be
            // a late answer that is tested.
            ASSERT_TRUE(test::waitUntil([&] { return sent("POST", write.path) == 1; }));
            ASSERT_TRUE(test::takeRoad(c.road, modals(), navigator()));
            // The returned count shows that exactly one request was waiting for its answer.
            ASSERT_EQ(backend.answerHeld("POST", write.path,
                                         c.refused
                                             ? FakeBackend::json(R"({"status":{"success":false,)"
                                                                 R"("message":"Olmadı"}})")
                                             : FakeBackend::json(test::okJson)),
                      1u);
            // The revert waits without the overlay: its answer is in once it says so.
            EXPECT_EQ(message(), c.refused ? "Olmadı" : "T:outgoing_invoice_cancel_success");
            // Sheets and calls are compared after all work has ended, so that a wrong close or
            // refresh that comes late is still seen.
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(test::openSheets(modals()), QString::fromLatin1(c.shown));
            EXPECT_EQ(calls, c.refused ? QStringList() : QStringList {"refresh:i1"});
            EXPECT_EQ(sent("POST", write.path), 1u) << "sent once";
        }
    modals().closeAll();
    backend.onJson("POST", base + "/*", test::okJson);
}

// The signing's later issue date question leaves the page the signing began on once confirmed,
// never a page the user opened in its place while the signing waited.
TEST_F(OutgoingInvoiceActionsTest, TheIssueDateQuestionLeavesOnlyThePageTheSigningBeganOn)
{
    // The same sentence that brings up the issue date dialog in the failure test, here sent as a
    // late answer.
    const QByteArray tooEarly = QStringLiteral(R"json({"error":{"message":"%1"}})json")
                                    .arg(OutgoingInvoiceViewModel::issueDateTooEarlySentence)
                                    .toUtf8();
    const struct
    {
        const char *name;
        bool pageReplaced;
        const char *after; // the top page once the question is confirmed
    } cases[] = {
        {"the user stayed", false, "/home"},
        {"the user opened another page in its place", true, "/draft-invoices"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modals().closeAll();
        navigator().pushNamedAndRemoveAll(QStringLiteral("/home"));
        navigator().pushNamed(QStringLiteral("/income"));
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("POST", savePath, held);
        backend.clearRequests();
        outgoing().runWrite([this] { return outgoing().saveOutgoingInvoiceDraft(invoice()); });
        ASSERT_TRUE(test::waitUntil([&] { return sent("POST", savePath) == 1; }));
        if (c.pageReplaced) {
            // The stack keeps its depth: /home and /income become /home and /draft-invoices. Going
            // back one page without looking at which page is on top would therefore drop the new
            // page, and this case would end on /home.
            navigator().pop();
            navigator().pushNamed(QStringLiteral("/draft-invoices"));
        }
        ASSERT_EQ(backend.answerHeld("POST", savePath, FakeBackend::json(tooEarly, 400)), 1u);
        // The dialog opens some time after the answer was released, so it has to be awaited before
        // it is used.
        ASSERT_TRUE(test::waitUntil([&] { return topDialog() != nullptr; }));
        EXPECT_EQ(topDialog()->titleKey(), "invoice_issue_date_should_be_updated");
        topDialog()->confirm();
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(navigator().currentRoute(), c.after);
    }
    backend.onJson("POST", savePath, saveAnswer(false));
}

// An action that changes an invoice's status shows it in the rows on screen: home's last
// invoices are read again, and the drafts page's row takes the fetched invoice or goes.
TEST_F(OutgoingInvoiceActionsTest, TheRowsShownOfAnInvoiceFollowItsNewStatus)
{
    const QString byId = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");
    const QString homeList = QStringLiteral("/api/app/invoice-query/invoices");
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>()> act;
        // Goes into the backend's answers as a plain number and is cast to the enum when the row
        // is compared.
        int status;
        // The ids left in the drafts list. Back to draft keeps i1 there, and the other actions
        // remove it.
        QStringList drafts;
    };
    const Case cases[] = {
        {"sign", [this] { return outgoing().saveOutgoingInvoiceDraft(invoice()); }, 21, {"i2"}},
        {"cancel",
         [this] { return outgoing().cancelInvoiceBody(std::string("i1")); },
         -100,
         {"i2"}},
        {"revert", [this] { return outgoing().setCancelledInvoiceAsSent("i1"); }, 20, {"i2"}},
        {"back to draft",
         [this] { return outgoing().setSavedInvoiceAsDraft("i1"); },
         10,
         {"i1", "i2"}},
    };
    const auto draftIds = [this] {
        QStringList ids;
        for (const auto &draft : store().draftInvoicesList())
            ids << QString::fromStdString(draft.id().value_or(""));
        return ids;
    };
    for (const auto &c : cases) {
        modals().closeAll();
        snackbars().closeAll();
        // The home list starts with the invoice as a draft, so a different status in it later must
        // come from the answers set below.
        store().setLastTransactions({invoice()});
        // The second draft, i2, is not part of the action. It has to stay in all cases, which
        // shows that the row is removed singly and the list is not just emptied.
        store().setDraftInvoicesList(
            {invoice(),
             api::InvoiceDtoBuilder().setId("i2").setStatus(api::InvoiceStatuses::Draft).build()});
        backend.onJson("GET", byId, test::dataJson(test::invoiceJson("i1", c.status)));
        backend.onJson("GET", homeList, test::pagedJson({test::invoiceJson("i1", c.status)}));
        backend.onJson("GET", "/api/app/invoice-query/i1/invoice-items", test::listJson({}));
        backend.clearRequests();
        test::awaitTask(c.act());
        // The rows are updated after the action's task has ended, so this waits. The request count
        // is part of the condition because a stored row that already has the expected status would
        // pass without having been read again.
        EXPECT_TRUE(test::waitUntil([&] {
            const auto &home = store().lastTransactions();
            return sent("GET", homeList) > 0 && home.size() == 1
                && home.front().status() == api::InvoiceStatuses(c.status);
        })) << c.name;
        EXPECT_TRUE(test::waitUntil([&] { return draftIds() == c.drafts; }))
            << c.name << ": " << draftIds().join(u',').toStdString();
        // What the action started after it (the form opening, say) ends within the test.
        EXPECT_TRUE(test::waitUntilSettled()) << c.name;
    }
}

// Checks the three outcomes of going back to draft: refused by the backend, accepted, and not sent
// at all because there is no current company.
TEST_F(OutgoingInvoiceActionsTest, BackToDraftReloadsTheSalesListThenOpensTheForm)
{
    const QString path = base + "/set-saved-invoice-as-draft";
    backend.onJson("POST", path, test::refusedJson, 400);
    EXPECT_TRUE(failureOf(outgoing().setSavedInvoiceAsDraft("i1")));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // After a refusal the single row is refreshed, and neither the sales list is reloaded nor the
    // form's loading expected.
    EXPECT_TRUE(test::waitUntil([&] { return calls.contains("refresh:i1"); }));
    EXPECT_FALSE(calls.contains("sales"));

    calls.clear();
    backend.onJson("POST", path, test::idJson);
    // The invoice read that follows is refused, yet the sales list is still reloaded and the form
    // still starts its own loads.
    backend.onJson("GET", "/api/app/invoice-query/i1/invoice-by-id", test::refusedJson, 404);
    test::awaitTask(outgoing().setSavedInvoiceAsDraft("i1"));
    // The exact list shows that an accepted change reloads the whole list in place of refreshing
    // the one row.
    EXPECT_EQ(calls, QStringList {"sales"});
    EXPECT_TRUE(test::waitUntil([&] { return sent("GET", "/api/app/warehouse") == 1; }))
        << "the form starts opening";
    // The form's loads end before the test does: one still on its way would report its failure
    // to the messages of a test that is over.
    EXPECT_TRUE(test::waitUntilSettled());

    backend.clearRequests();
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(outgoing().setSavedInvoiceAsDraft("i1"));
    EXPECT_EQ(sent("POST", path), 0u);
}

// The status and scenario choose the path: drafts are deleted, rejected e-archive invoices are
// cancelled, other rejected ones open the cancel sheet with the reason, and an accepted one does
// nothing.
TEST_F(OutgoingInvoiceActionsTest, DeleteOrRejectAsksFirstOrShowsTheReasonInTheCancelSheet)
{
    // A draft: asked, then deleted.
    openSheet();
    // The task ends as soon as the question is open and does not wait for the answer, so the test
    // can answer it afterwards.
    test::awaitTask(outgoing().deleteOrReject(invoice()));
    ASSERT_TRUE(topDialog());
    topDialog()->cancel();
    // Only the question has gone; the sheet opened at the start is still there.
    EXPECT_EQ(modals().count(), 1);
    test::awaitTask(outgoing().deleteOrReject(invoice()));
    topDialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return sent("DELETE", base + "/i1/draft-invoice") == 1; }));
    // Both the question and the sheet below it are gone, whereas calling deleteDraftInvoice
    // directly leaves the sheet open.
    EXPECT_EQ(modals().count(), 0);
    // The delete's list reload ends first: one write runs at a time.
    ASSERT_TRUE(test::waitUntilSettled());

    // A rejected e-archive invoice is cancelled, not explained.
    backend.clearRequests();
    test::awaitTask(outgoing().deleteOrReject(
        invoice(api::InvoiceScenarios::EArsiv, api::InvoiceStatuses::Rejected)));
    topDialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", cancelPath) == 1; }));
    // This cancel goes out without a note.
    EXPECT_EQ(queryOf(only("POST", cancelPath)), QStringList {});

    // A rejected invoice: its reason in the cancel-with-note sheet, or none when it fails.
    modals().closeAll();
    backend.onJson("POST", base + "/get-reject-reason",
                   test::dataJson(R"({"id":"i1","note":"Tutar yanlış"})"));
    openSheet();
    const auto rejected = invoice(api::InvoiceScenarios::Ticari, api::InvoiceStatuses::Rejected);
    test::awaitTask(outgoing().deleteOrReject(rejected));
    // One modal and not two: the cancel sheet takes the place of the sheet that was open.
    ASSERT_EQ(modals().count(), 1);
    EXPECT_EQ(modals().top()->properties().value("reason").toString(), "Tutar yanlış");
    EXPECT_EQ(modals().top()->properties().value("invoiceId").toString(), "i1");

    modals().closeAll();
    backend.onJson("POST", base + "/get-reject-reason", test::refusedJson, 500);
    test::awaitTask(outgoing().deleteOrReject(rejected));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    ASSERT_EQ(modals().count(), 1);
    // The property is missing and not just empty, so the sheet can tell that there is no reason.
    // It still opens, so the invoice can be cancelled although the reason could not be read.
    EXPECT_FALSE(modals().top()->properties().value("reason").isValid());

    // The reason is read by POST, by the read rules: an empty answer is no reason, no failure.
    modals().closeAll();
    snackbars().closeAll();
    backend.onJson("POST", base + "/get-reject-reason", "");
    test::awaitTask(outgoing().deleteOrReject(rejected));
    EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
    ASSERT_EQ(modals().count(), 1);
    EXPECT_FALSE(modals().top()->properties().value("reason").isValid());

    // Other invoices: nothing.
    modals().closeAll();
    backend.clearRequests();
    test::awaitTask(outgoing().deleteOrReject(
        invoice(api::InvoiceScenarios::Temel, api::InvoiceStatuses::Accepted)));
    EXPECT_EQ(modals().count(), 0);
    EXPECT_TRUE(backend.requests().empty());
}

// Each write on a stored invoice that the backend took stays done when the read after it
// fails: one request although asked twice, its success, then the read's own error, and what
// follows a success (the sheet closed, the form opened) still happens.
TEST_F(OutgoingInvoiceActionsTest, WritesStayDoneWhenTheReadAfterThemFails)
{
    const QString byId = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");
    const QString listPath = QStringLiteral("/api/app/invoice-query/invoices");
    // These hooks send real requests to the fake backend in place of the fixture's, so that a
    // refused read passes through the same error handling as in the app.
    InvoiceListHooks hooks;
    hooks.refreshInvoice = [this](std::optional<std::string> id) -> QCoro::Task<> {
        co_await locator.get<ApiClient>().group<InvoiceQueryApi>().getInvoiceById(id.value_or(""));
    };
    hooks.getOutgoingInvoices = [this]() -> QCoro::Task<> {
        co_await locator.get<ApiClient>().group<InvoiceQueryApi>().getInvoices({}, "", 20);
    };
    store().setListHooks(std::move(hooks));
    backend.onJson("GET", byId, test::dataJson(test::invoiceJson("i1")));
    backend.onJson("GET", "/api/app/invoice-query/i1/invoice-items", test::listJson({}));
    backend.failAnswer("GET", byId, 1, FakeBackend::refused("Fatura okunamadı"), true);
    backend.failAnswer("GET", listPath, 1, FakeBackend::refused("Liste okunamadı"), true);
    recordShownMessages();
    // Starts the same action twice in a row, the second while the first is still running, as a
    // double tap would. The check for one request below shows that the second start sends nothing.
    const auto twice = [this](auto start) {
        outgoing().runWrite(start);
        outgoing().runWrite(start);
    };
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString path;
        const char *success;
        const char *readError;
    };
    // The inner lambdas capture only this and no local of the test, since the write runs on after
    // twice has returned.
    const Case cases[] = {
        {"send", [&] { twice([this] { return outgoing().sendOutgoingInvoice(invoice()); }); },
         sendPath, "T:outgoing_invoice_send_provider_success", "Fatura okunamadı"},
        {"cancel",
         [&] { twice([this] { return outgoing().cancelInvoiceBody(std::string("i1")); }); },
         cancelPath, "T:outgoing_invoice_cancel_success", "Fatura okunamadı"},
        {"revert", [&] { twice([this] { return outgoing().setCancelledInvoiceAsSent("i1"); }); },
         base + "/set-cancelled-invoice-as-sent", "T:outgoing_invoice_cancel_success",
         "Fatura okunamadı"},
        {"delete", [&] { twice([this] { return outgoing().deleteDraftInvoice("i1"); }); },
         base + "/i1/draft-invoice", "T:invoice_draft_delete_success", "Liste okunamadı"},
    };
    for (const auto &c : cases) {
        const bool deletes = QString(c.name) == "delete";
        modals().closeAll();
        openSheet();
        messages().reset();
        shown.clear();
        backend.clearRequests();
        // Both lists hold the draft beforehand. The reload after the delete is refused, so they
        // can end up empty only if the view model takes the row out itself.
        if (deletes) {
            store().setDraftInvoicesList({invoice()});
            store().setLastTransactions({invoice()});
        }
        c.act();
        // The read's error is the later of the two messages, so once it is there the write and its
        // success are over.
        ASSERT_TRUE(test::waitUntil([&] { return shown.contains(c.readError); }))
            << c.name << ": " << shown.join(u'|').toStdString();
        ASSERT_TRUE(test::waitUntilSettled()) << c.name;
        const QString method = deletes ? "DELETE" : "POST";
        EXPECT_EQ(sent(method, c.path), 1u) << c.name;
        if (deletes) {
            EXPECT_TRUE(store().draftInvoicesList().empty()) << "the deleted draft is listed";
            EXPECT_TRUE(store().lastTransactions().empty()) << "home lists the deleted draft";
        }
        // Index 0 means that the success was the first message shown, before the read's error.
        EXPECT_EQ(shown.indexOf(c.success), 0) << c.name << ": " << shown.join(u'|').toStdString();
        if (QString(c.name) == "cancel" || QString(c.name) == "revert") {
            EXPECT_EQ(modals().count(), 0) << c.name << ": the sheet goes with the success";
        }
    }

    // Back to draft: the form opens on the draft although the sales list fails to reload, and
    // the rows of the invoice read Draft from the write's answer, so none offers it again.
    messages().reset();
    shown.clear();
    backend.clearRequests();
    const auto saved = invoice(api::InvoiceScenarios::Temel, api::InvoiceStatuses::Saved);
    store().setLastTransactions({saved});
    std::optional<api::InvoiceDto> salesRow;
    // Starts from a copy of the hooks in use, so the failing reads set above stay in place and
    // just one hook is replaced.
    InvoiceListHooks sales = store().listHooks();
    // Applies the handed-over change to the saved invoice, as a sales list would do with its row,
    // and keeps the result for the checks below.
    sales.showInvoiceWritten = [&salesRow, saved](const std::string &, const InvoiceRowWrite &w) {
        salesRow = w(saved);
    };
    store().setListHooks(std::move(sales));
    twice([this] { return outgoing().setSavedInvoiceAsDraft("i1"); });
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", "/api/app/warehouse") == 1; }))
        << shown.join(u'|').toStdString();
    EXPECT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("POST", base + "/set-saved-invoice-as-draft"), 1u);
    // The reload did fail, so the Draft status checked below cannot have come from a fresh list.
    EXPECT_TRUE(shown.contains("Liste okunamadı"));
    ASSERT_TRUE(salesRow);
    ASSERT_EQ(store().lastTransactions().size(), 1u);
    // Looks at the sales row and the home row alike: both must read Draft, and the actions offered
    // for them must no longer include going back to draft.
    for (const api::InvoiceDto &row : {*salesRow, store().lastTransactions().front()}) {
        EXPECT_EQ(row.status(), api::InvoiceStatuses::Draft);
        for (const auto &entry : outgoingInvoiceActions(row, true))
            EXPECT_NE(entry.labelKey, "set_as_draft_and_update");
    }
}
