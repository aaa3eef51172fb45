/*
 * Drives the despatch store's row actions (sign, send, confirm, reject, import, process a receipt,
 * set back to draft, delete) against a fake backend. Each test starts with both lists loaded and
 * the request record empty, plants an answer for the action and mostly another for the read that
 * follows, then opens a dialog in place of the row's sheet and awaits the action. Afterwards it
 * compares the requests sent, the rows, the message and the number of open dialogs. Most tests are
 * tables run in a loop over one store, so the clearing at the head of each round is part of the
 * test.
 */
#include "features/despatch/DespatchRowMenus.h"
#include "features/despatch/DespatchStore.h"

#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/MenuLines.h"
#include "tests/support/Settled.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The wildcard covers more than the single row: the brief of a despatch is read below the same
// path. An answer planted here therefore serves both reads.
const QString despatchActionsByIdPath = QStringLiteral("/api/app/despatch-query/*");
const QString despatchActionsIncomingBase = QStringLiteral("/api/app/incoming-despatch");
const QString despatchActionsOutgoingBase = QStringLiteral("/api/app/outgoing-despatch");

// The document number "IRS-NEW" is the mark of a reloaded row, because the rows of the initial
// lists carry their own id as document number.
QByteArray oneDespatch(const char *id, int direction, int status)
{
    return QStringLiteral(R"({"status":{"success":true},"data":%1})")
        .arg(test::despatchJson(id, "IRS-NEW", direction, status))
        .toUtf8();
}

// Builds a row for the menu checks without going through the backend. The defaults leave the
// receipt status and the linked invoices unset, so a case names just what it depends on.
api::DespatchDto despatch(api::DespatchStatuses status,
                          std::optional<api::ReceiptAdviceStatuses> receipt = std::nullopt,
                          api::DespatchScenarios scenario = api::DespatchScenarios::Temel,
                          bool withInvoice = false)
{
    api::DespatchDtoBuilder builder;
    builder.setId("d1").setStatus(status).setScenario(scenario).setReceiptAdviceStatus(receipt);
    if (withInvoice) {
        api::ListBuilder<std::string> invoices;
        // The list builder takes a complete list, not single entries, and is then moved into the
        // despatch builder.
        invoices.replace(api::List<std::string>(std::vector<std::string> {"i1"}));
        builder.setCorrelatedInvoiceIds(std::move(invoices));
    }
    return builder.build();
}

// Fills both lists before each test and holds the shared helpers. The failure tables in particular
// rely on d2 being present in both directions.
class DespatchActionsTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        // Each list holds d1, d2 (twice) and d3.
        backend.on("GET", queryPath, [](const FakeBackend::Request &request) {
            // The direction asked for is echoed into the rows, so one handler serves the outgoing
            // and the incoming list.
            const int direction = request.query.queryItemValue("Direction").toInt();
            QStringList rows;
            // Having d2 twice lets the tests tell a reload, which leaves one d2, from a change
            // made to the rows in place, which must reach both.
            for (const char *id : {"d1", "d2", "d2", "d3"})
                rows << test::despatchJson(id, id, direction);
            return FakeBackend::json(test::pagedJson(rows, 4));
        });
        test::awaitTask(store().getOutgoingDespatches());
        test::awaitTask(store().getIncomingDespatches());
        // The loads above have sent requests of their own. They are dropped here so that a test
        // counts only what its action sends.
        backend.clearRequests();
        snackbars().closeAll();
    }

    // A sheet stands in for the row's action sheet.
    void openSheet()
    {
        ConfirmDialogOptions sheet;
        sheet.titleKey = QStringLiteral("row_sheet");
        // From here the dialog count is one higher. Tests that expect 0 or 1 afterwards read from
        // it whether the action closed the sheet.
        modals().showConfirmDialog(std::move(sheet));
    }
    // Writes each row as "id:document number", so one comparison covers order, doubles and
    // reloads: "d2:d2" is the initial row, "d2:IRS-NEW" a reloaded one.
    static QStringList ids(const QList<api::DespatchDto> &rows)
    {
        QStringList list;
        for (const auto &row : rows)
            list << QString::fromStdString(row.id().value_or("")) + ":"
                    + QString::fromStdString(row.docNo().value_or(""));
        return list;
    }
    // Each change answered so: no success shows, the row stays as it was, one request went.
    void expectChangesFailOn(const std::vector<std::pair<const char *, FakeBackend::Reply>> &faults)
    {
        using Action = std::function<QCoro::Task<>(DespatchStore &)>;
        // Ten actions, each run against each given fault. Confirm and reject share one path and
        // import has its own, so the planted answer is set again for every run.
        const struct
        {
            const char *name;
            Action run;
            const char *method;
            QString path;
            // Tells which of the two lists has to be checked after the run.
            bool outgoing;
        } actions[] = {
            {"sign outgoing", [](DespatchStore &s) { return s.saveOutgoingDespatch("d2"); }, "POST",
             despatchActionsOutgoingBase + "/save", true},
            {"send", [](DespatchStore &s) { return s.sendOutgoingDespatch("d2"); }, "POST",
             despatchActionsOutgoingBase + "/send-to-provider", true},
            {"sign incoming", [](DespatchStore &s) { return s.saveIncomingDespatch("d2"); }, "POST",
             despatchActionsIncomingBase + "/save", false},
            {"confirm", [](DespatchStore &s) { return s.confirmIncomingDespatch("d2"); }, "POST",
             despatchActionsIncomingBase + "/send-receipt-advice", false},
            {"reject", [](DespatchStore &s) { return s.rejectIncomingDespatch("d2", "Eksik"); },
             "POST", despatchActionsIncomingBase + "/send-receipt-advice", false},
            {"import", [](DespatchStore &s) { return s.importIncomingDespatch("d2"); }, "POST",
             despatchActionsIncomingBase + "/import", false},
            {"receipt",
             [](DespatchStore &s) {
                 return s.processOutgoingReceipt(api::DespatchDtoBuilder().setId("d2").build());
             },
             "POST", despatchActionsOutgoingBase + "/import-partially-accepted", true},
            {"back to draft",
             [](DespatchStore &s) { return s.setSavedOutgoingDespatchAsDraft("d2"); }, "POST",
             despatchActionsOutgoingBase + "/set-saved-as-draft", true},
            {"delete outgoing", [](DespatchStore &s) { return s.deleteOutgoingDespatch("d2"); },
             "DELETE", despatchActionsOutgoingBase + "/d2/draft-despatch", true},
            {"delete incoming", [](DespatchStore &s) { return s.deleteIncomingDespatch("d2"); },
             "DELETE", despatchActionsIncomingBase + "/d2/draft-despatch", false},
        };
        // A confirm or reject that fails reads the row again: it comes back as it was.
        backend.onJson("GET", "/api/app/despatch-query/d2/despatch-by-id",
                       oneDespatch("d2", 10, 10));
        for (const auto &action : actions) {
            for (const auto &[fault, reply] : faults) {
                SCOPED_TRACE(std::string(action.name) + ", " + fault);
                // Both lists are loaded anew for each run. A failed confirm or reject replaces the
                // d2 rows by the one read again, and the next run must not start from that.
                test::awaitTask(store().getOutgoingDespatches());
                test::awaitTask(store().getIncomingDespatches());
                // The faulty answer is planted after the list loads, and the record is cleared
                // after both, so that the request count below belongs to the action.
                backend.on(action.method, action.path, reply);
                backend.clearRequests();
                modals().closeAll();
                snackbars().closeAll();
                openSheet();
                EXPECT_TRUE(failureOf(action.run(store())));
                EXPECT_TRUE(snackbars().isVisible());
                // The success messages of these actions start with this prefix, so one check rules
                // them all out without naming the exact failure text, which differs by fault.
                EXPECT_FALSE(message().startsWith("T:despatch_")) << message().toStdString();
                // The transport itself tries an idempotent delete again on a lost connection;
                // every other write goes once.
                if (QLatin1String(action.method) == QLatin1String("DELETE")) {
                    EXPECT_GE(sent(action.method, action.path), 1u);
                } else {
                    EXPECT_EQ(sent(action.method, action.path), 1u);
                }
                const auto &rows
                    = action.outgoing ? store().outgoingDespatches() : store().incomingDespatches();
                // This is what matters for the two deletes: a failed delete must not take the row
                // out of the list.
                EXPECT_TRUE(
                    std::any_of(rows.cbegin(), rows.cend(),
                                [](const api::DespatchDto &row) { return row.id() == "d2"; }))
                    << "nothing deleted";
                for (const auto &row : rows) {
                    EXPECT_EQ(row.status(), api::DespatchStatuses::Draft);
                    // This guards the receipt action, which marks the row as imported once it
                    // succeeds.
                    EXPECT_NE(row.receiptAdviceStatus(), api::ReceiptAdviceStatuses::Imported);
                }
                // Signing an outgoing despatch opens this question when it succeeds. After a
                // failed signing it would offer to send something that was never signed.
                EXPECT_FALSE(topDialog()
                             && topDialog()->titleKey() == "despatch_will_be_send_to_provider")
                    << "no send offered";
            }
        }
    }
    // What the actions sent.
    QStringList sentPaths() const
    {
        // Method and path are joined in the order of sending, so comparing the whole list checks
        // order and number, and also shows that nothing else was sent.
        QStringList paths;
        for (const auto &request : backend.requests())
            paths << request.method + " " + request.path;
        return paths;
    }
};

} // namespace

TEST_F(DespatchActionsTest, ChangesSendTheirRequestReloadTheRowAndSayDone)
{
    using Action = std::function<QCoro::Task<>(DespatchStore &)>;
    struct Case
    {
        const char *name;
        Action run;
        QString path;
        // Compared as bytes, so the order of the keys counts too: the reject reason stands before
        // the accepted flag. A confirm has no reason key at all.
        QByteArray body;
        bool outgoing;
        const char *successKey;
        // Of these actions sending alone leaves the sheet to its opener; the others close it
        // themselves.
        bool sheetCloses;
    } cases[] = {
        {"import", [](DespatchStore &s) { return s.importIncomingDespatch("d2"); },
         despatchActionsIncomingBase + "/import", R"({"companyId":"c1","despatchId":"d2"})", false,
         "T:despatch_imported_successfully", true},
        {"confirm", [](DespatchStore &s) { return s.confirmIncomingDespatch("d2"); },
         despatchActionsIncomingBase + "/send-receipt-advice",
         R"({"companyId":"c1","despatchId":"d2","isAccepted":true})", false,
         "T:despatch_confirmed_successfully", true},
        {"reject", [](DespatchStore &s) { return s.rejectIncomingDespatch("d2", "Eksik koli"); },
         despatchActionsIncomingBase + "/send-receipt-advice",
         R"({"companyId":"c1","despatchId":"d2","rejectReason":"Eksik koli","isAccepted":false})",
         false, "T:despatch_rejected_successfully", true},
        {"sign incoming", [](DespatchStore &s) { return s.saveIncomingDespatch("d2"); },
         despatchActionsIncomingBase + "/save", R"({"companyId":"c1","despatchId":"d2"})", false,
         "T:despatch_saved_successfully", true},
        {"send", [](DespatchStore &s) { return s.sendOutgoingDespatch("d2"); },
         despatchActionsOutgoingBase + "/send-to-provider",
         R"({"companyId":"c1","despatchId":"d2"})", true, "T:despatch_sent_successfully", false},
        {"back to draft", [](DespatchStore &s) { return s.setSavedOutgoingDespatchAsDraft("d2"); },
         despatchActionsOutgoingBase + "/set-saved-as-draft",
         R"({"companyId":"c1","despatchId":"d2"})", true, "T:despatch_saved_as_draft", true},
        {"receipt",
         [](DespatchStore &s) {
             return s.processOutgoingReceipt(api::DespatchDtoBuilder().setId("d2").build());
         },
         despatchActionsOutgoingBase + "/import-partially-accepted",
         R"({"companyId":"c1","despatchId":"d2"})", true,
         "T:despatch_receipt_successfully_processed", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.onJson("POST", c.path, R"({"status":{"success":true},"data":{"id":"d2"}})");
        // The planted row must carry the direction of the list it goes back into: 20 for outgoing,
        // 10 for incoming.
        backend.onJson("GET", despatchActionsByIdPath, oneDespatch("d2", c.outgoing ? 20 : 10, 40));
        // The previous case's work has ended.
        ASSERT_TRUE(test::waitUntilSettled(std::chrono::seconds(10)));
        backend.clearRequests();
        snackbars().closeAll();
        modals().closeAll();
        // Opened right after everything else was closed, so the count is exactly 1 when the action
        // starts.
        openSheet();
        test::awaitTask(c.run(store()));
        // The change goes first, then exactly one read of the row. Neither list is loaded as a
        // whole.
        EXPECT_EQ(sentPaths(),
                  QStringList({"POST " + c.path, "GET /api/app/despatch-query/d2/despatch-by-id"}));
        EXPECT_EQ(backend.requests()[0].body, c.body);
        const auto &rows = c.outgoing ? store().outgoingDespatches() : store().incomingDespatches();
        // Four rows become three. The lists are not reloaded between cases, so the two d2 rows are
        // merged by the first case of each direction, import and send; later cases must keep that
        // result.
        EXPECT_EQ(ids(rows), QStringList({"d1:d1", "d2:IRS-NEW", "d3:d3"}))
            << "the row keeps its place and its doubles go";
        EXPECT_EQ(message(), c.successKey);
        EXPECT_EQ(modals().count(), c.sheetCloses ? 0 : 1);
    }

    // Without an id nothing is sent.
    backend.clearRequests();
    // These calls must also end without an exception, since the await would pass one on and fail
    // the test.
    test::awaitTask(store().importIncomingDespatch(std::nullopt));
    test::awaitTask(store().sendOutgoingDespatch(std::nullopt));
    test::awaitTask(store().processOutgoingReceipt(api::DespatchDtoBuilder().build()));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DespatchActionsTest, AReloadLeavesTheListAloneWhenItHasNothingToReplace)
{
    // The reload is called directly here, without a change before it. The backend does return d9,
    // but no row has that id.
    backend.onJson("GET", despatchActionsByIdPath, oneDespatch("d9", 20, 40));
    test::awaitTask(store().getAndReplaceOutgoingDespatchById("d9"));
    EXPECT_EQ(store().outgoingDespatches().size(), 4) << "a despatch not in the list is not added";
    backend.onJson("GET", despatchActionsByIdPath, R"({"status":{"success":true}})");
    test::awaitTask(store().getAndReplaceOutgoingDespatchById("d2"));
    // A successful envelope without data must neither clear the row nor merge the doubles: both d2
    // rows keep their first document number.
    EXPECT_EQ(ids(store().outgoingDespatches()), QStringList({"d1:d1", "d2:d2", "d2:d2", "d3:d3"}));
    backend.onJson("GET", despatchActionsByIdPath, test::refusedJson, 400);
    // The refusal comes back as the call's failure while no message is shown. An action that calls
    // this reload has to show the failure itself, or it goes unseen.
    EXPECT_EQ(failureOf(store().getAndReplaceOutgoingDespatchById("d2")), "Kayıt reddedildi");
    EXPECT_EQ(message(), "") << "the caller shows it";
}

TEST_F(DespatchActionsTest, AnAnswerWhoseEnvelopeSaysNoIsShownAsAFailure)
{
    using Action = std::function<QCoro::Task<>(DespatchStore &)>;
    struct Case
    {
        const char *name;
        Action run;
        QString path;
        QByteArray answer;
        // The text from the envelope if there is one. The signing case has none and falls back to
        // the general error message.
        QString shown;
    } cases[] = {
        {"send", [](DespatchStore &s) { return s.sendOutgoingDespatch("d2"); },
         despatchActionsOutgoingBase + "/send-to-provider",
         R"({"status":{"success":false,"message":"Entegratör yanıt vermedi"}})",
         "Entegratör yanıt vermedi"},
        {"sign", [](DespatchStore &s) { return s.saveOutgoingDespatch("d2"); },
         despatchActionsOutgoingBase + "/save", R"({"status":{"success":false}})",
         "T:error_message"},
        {"import", [](DespatchStore &s) { return s.importIncomingDespatch("d2"); },
         despatchActionsIncomingBase + "/import",
         R"({"status":{"success":false,"message":"Bulunamadı"}})", "Bulunamadı"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No error status is given with these answers, so the refusal can be seen in the envelope
        // alone. Code that looked just at the transport would take them for a success.
        backend.onJson("POST", c.path, c.answer);
        backend.clearRequests();
        snackbars().closeAll();
        modals().closeAll();
        openSheet();
        // The same text has to arrive twice: in the failure passed to the caller and in the
        // message on screen.
        EXPECT_EQ(failureOf(c.run(store())), c.shown);
        EXPECT_EQ(message(), c.shown) << "no success message";
        EXPECT_EQ(sentPaths(), QStringList({"POST " + c.path})) << "no reload, no send offered";
        EXPECT_EQ(modals().count(), 1) << "the sheet stays open";
    }
}

TEST_F(DespatchActionsTest, ARefusedReceiptAdviceStillClosesTheSheetAndReloadsTheRow)
{
    backend.onJson("POST", despatchActionsIncomingBase + "/send-receipt-advice", test::refusedJson,
                   400);
    backend.onJson("GET", despatchActionsByIdPath, oneDespatch("d2", 10, 50));
    openSheet();
    // Confirming is unlike the other changes here: even when refused it closes the sheet and reads
    // the row again, and the caller still gets the failure.
    EXPECT_EQ(failureOf(store().confirmIncomingDespatch("d2")), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(sent("GET", "/api/app/despatch-query/d2/despatch-by-id"), 1u);
    // Index 1 is the place of the first d2 row. The number from the reload shows that the row was
    // replaced where it stood.
    EXPECT_EQ(store().incomingDespatches()[1].docNo(), "IRS-NEW")
        << "the row shows what the backend holds, nothing marked answered by the app";
    EXPECT_EQ(message(), "Kayıt reddedildi");

    // A reject without an id still asks, but reloads no row by an empty id.
    backend.clearRequests();
    // Unlike import and send, which stop without an id, a reject goes out anyway. Just the reload
    // afterwards depends on the id, so one POST is all that is recorded.
    EXPECT_TRUE(failureOf(store().rejectIncomingDespatch(std::nullopt, "Eksik")));
    EXPECT_EQ(sentPaths(),
              QStringList({"POST " + despatchActionsIncomingBase + "/send-receipt-advice"}));

    // Any other refused change leaves the sheet open and the row as it was.
    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("POST", despatchActionsIncomingBase + "/import", test::refusedJson, 400);
    // The sheet is opened again because the confirm above closed the first one; without it the
    // count of 1 below could not be reached.
    openSheet();
    EXPECT_EQ(failureOf(store().importIncomingDespatch("d3")), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1);
    // The missing GET is the point: a refused import does not read the row again, in contrast to
    // the confirm above.
    EXPECT_EQ(sentPaths(), QStringList({"POST " + despatchActionsIncomingBase + "/import"}));
    EXPECT_EQ(message(), "Kayıt reddedildi");
}

// The backend took the change; the read after it fails. The change is done all the same: its
// success shows, then the read's own failure; the row shows what the backend did and the sheet
// closes as on success. Nothing is passed on as a failure.
TEST_F(DespatchActionsTest, AChangeStaysDoneWhenTheReadAfterItFails)
{
    using Action = std::function<QCoro::Task<>(DespatchStore &)>;
    using Status = api::DespatchStatuses;
    const QString rowRead = QStringLiteral("/api/app/despatch-query/d2/despatch-by-id");
    struct Case
    {
        const char *name;
        Action run;
        const char *method;
        QString path;
        bool outgoing;
        // The first read the action does after its change, which is the one made to fail. For most
        // it is the single row; deleting reloads the list instead, which starts with the import
        // call for incoming despatches.
        QString readPath;
        // Null for the outgoing signing, which shows no success message of its own but asks
        // whether to send.
        const char *successKey;
        // None: the row goes.
        std::optional<Status> rowStatus;
        // One dialog is left in two cases for different reasons: after signing it is the new send
        // question, after sending it is the sheet opened by the test.
        int sheetsLeft;
        // Set for the receipt alone. That action leaves the despatch status at Draft and changes
        // the receipt status, so the status by itself would not show that anything happened.
        std::optional<api::ReceiptAdviceStatuses> receiptStatus = std::nullopt;
    } cases[] = {
        {"import", [](DespatchStore &s) { return s.importIncomingDespatch("d2"); }, "POST",
         despatchActionsIncomingBase + "/import", false, rowRead,
         "T:despatch_imported_successfully", Status::WaitingConfirmation, 0},
        {"confirm", [](DespatchStore &s) { return s.confirmIncomingDespatch("d2"); }, "POST",
         despatchActionsIncomingBase + "/send-receipt-advice", false, rowRead,
         "T:despatch_confirmed_successfully", Status::Accepted, 0},
        {"reject", [](DespatchStore &s) { return s.rejectIncomingDespatch("d2", "Eksik"); }, "POST",
         despatchActionsIncomingBase + "/send-receipt-advice", false, rowRead,
         "T:despatch_rejected_successfully", Status::Rejected, 0},
        {"sign incoming", [](DespatchStore &s) { return s.saveIncomingDespatch("d2"); }, "POST",
         despatchActionsIncomingBase + "/save", false, rowRead, "T:despatch_saved_successfully",
         Status::Saved, 0},
        {"delete incoming", [](DespatchStore &s) { return s.deleteIncomingDespatch("d2"); },
         "DELETE", despatchActionsIncomingBase + "/d2/draft-despatch", false, importPath,
         "T:despatch_deleted_successfully", std::nullopt, 0},
        {"sign outgoing", [](DespatchStore &s) { return s.saveOutgoingDespatch("d2"); }, "POST",
         despatchActionsOutgoingBase + "/save", true, rowRead, nullptr, Status::Saved, 1},
        {"send", [](DespatchStore &s) { return s.sendOutgoingDespatch("d2"); }, "POST",
         despatchActionsOutgoingBase + "/send-to-provider", true, rowRead,
         "T:despatch_sent_successfully", Status::Sent, 1},
        {"back to draft", [](DespatchStore &s) { return s.setSavedOutgoingDespatchAsDraft("d2"); },
         "POST", despatchActionsOutgoingBase + "/set-saved-as-draft", true, rowRead,
         "T:despatch_saved_as_draft", Status::Draft, 0},
        {"receipt",
         [](DespatchStore &s) {
             return s.processOutgoingReceipt(api::DespatchDtoBuilder().setId("d2").build());
         },
         "POST", despatchActionsOutgoingBase + "/import-partially-accepted", true, rowRead,
         "T:despatch_receipt_successfully_processed", Status::Draft, 0,
         api::ReceiptAdviceStatuses::Imported},
        {"delete outgoing", [](DespatchStore &s) { return s.deleteOutgoingDespatch("d2"); },
         "DELETE", despatchActionsOutgoingBase + "/d2/draft-despatch", true, queryPath,
         "T:despatch_deleted_successfully", std::nullopt, 0},
    };
    recordMessages();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A failure left over from the case before must go before the lists are loaded, or it
        // could hit those loads instead of the read under test.
        backend.clearFailures();
        // The case before has changed or removed the d2 rows. Loading both lists brings them back,
        // twice each and as drafts.
        test::awaitTask(store().getOutgoingDespatches());
        test::awaitTask(store().getIncomingDespatches());
        backend.onJson(c.method, c.path, R"({"status":{"success":true}})");
        // Set up after the loads above, since for the outgoing delete the failing path is the
        // list's own and the preparation itself would fail.
        backend.failAnswer("GET", c.readPath, 1, FakeBackend::refused(), true);
        backend.clearRequests();
        modals().closeAll();
        snackbars().closeAll();
        recordMessages();
        openSheet();

        // The action has to end normally. A caller that got an exception here could offer to
        // repeat a change the backend has already made.
        const auto failed = failureOf(c.run(store()));
        EXPECT_FALSE(failed) << "the change is no failure: " << failed.value_or("").toStdString();
        EXPECT_EQ(sent(c.method, c.path), 1u);
        // The failed read is not tried again by the action.
        EXPECT_EQ(sent("GET", c.readPath), 1u);
        if (c.successKey) {
            // The success is looked up in the recorded messages, because the read's failure comes
            // later and is the one still on screen at the end.
            EXPECT_TRUE(shownMessages.contains(c.successKey))
                << shownMessages.join(" | ").toStdString();
        }
        EXPECT_EQ(message(), "Okunamadı") << "then the read's own failure";
        const auto &rows = c.outgoing ? store().outgoingDespatches() : store().incomingDespatches();
        // Gathers the status of each d2 row. No reload came through to merge the doubles, so two
        // entries are expected where the row stays.
        QList<std::optional<Status>> statuses;
        for (const auto &row : rows) {
            if (row.id() != "d2")
                continue;
            statuses << row.status();
            if (c.receiptStatus) {
                EXPECT_EQ(row.receiptAdviceStatus(), c.receiptStatus);
            }
            // Builds the menu from the row as it now stands. If the row still looked unchanged,
            // the user could start the same import or receipt a second time.
            const auto menu = c.outgoing ? outgoingDespatchRowMenuEntries(row)
                                         : incomingDespatchRowMenuEntries(row);
            for (const MenuEntry &entry : menu) {
                if (entry.action == "import" || entry.action == "processReceipt") {
                    EXPECT_FALSE(entry.enabled) << "offered again: " << entry.action.toStdString();
                }
            }
        }
        if (c.rowStatus) {
            // Both copies must carry the new status, so the store has to change every row with
            // that id and not stop at the first.
            EXPECT_EQ(statuses, (QList<std::optional<Status>> {*c.rowStatus, *c.rowStatus}));
        } else {
            EXPECT_TRUE(statuses.isEmpty()) << "the deleted row goes";
        }
        // Only the send question after a sign, or the sheet a send leaves, stays.
        EXPECT_EQ(modals().count(), c.sheetsLeft);
    }
}

// A second call while a change runs sends nothing: one tap, one request.
TEST_F(DespatchActionsTest, AChangeRunsOnceAtATime)
{
    using Action = std::function<QCoro::Task<>(DespatchStore &)>;
    const struct
    {
        const char *name;
        Action run;
        QString path;
    } cases[] = {
        {"sign outgoing", [](DespatchStore &s) { return s.saveOutgoingDespatch("d2"); },
         despatchActionsOutgoingBase + "/save"},
        {"send", [](DespatchStore &s) { return s.sendOutgoingDespatch("d2"); },
         despatchActionsOutgoingBase + "/send-to-provider"},
        {"sign incoming", [](DespatchStore &s) { return s.saveIncomingDespatch("d2"); },
         despatchActionsIncomingBase + "/save"},
        {"confirm", [](DespatchStore &s) { return s.confirmIncomingDespatch("d2"); },
         despatchActionsIncomingBase + "/send-receipt-advice"},
        {"reject", [](DespatchStore &s) { return s.rejectIncomingDespatch("d2", "Eksik"); },
         despatchActionsIncomingBase + "/send-receipt-advice"},
    };
    // Every case uses this one row for its reload; it is the number of POST requests that counts
    // here, not the content of the list.
    backend.onJson("GET", "/api/app/despatch-query/d2/despatch-by-id", oneDespatch("d2", 20, 21));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend::Reply slow = FakeBackend::json(R"({"status":{"success":true}})");
        // The delay keeps the first call waiting for its answer while the second one starts. With
        // an immediate answer the two might not overlap.
        slow.delay = 200ms;
        backend.on("POST", c.path, slow);
        backend.clearRequests();
        modals().closeAll();
        // A QCoro task starts running when it is created, so both calls are under way before
        // either is awaited.
        auto first = c.run(store());
        auto second = c.run(store());
        // The second call ends normally instead of failing: a repeated tap is ignored without an
        // error for the caller.
        test::awaitTask(std::move(second));
        test::awaitTask(std::move(first));
        EXPECT_EQ(sent("POST", c.path), 1u);
        // Done, the next call goes again.
        modals().closeAll();
        // The block has to be lifted once the first call is done. The total goes from 1 to 2; a
        // block that stayed would leave it at 1.
        test::awaitTask(c.run(store()));
        EXPECT_EQ(sent("POST", c.path), 2u);
    }
}

// An answer that is not the backend's, or none, is no success: the failure shows, the row
// stays as it was and one request went.
TEST_F(DespatchActionsTest, AnAnswerThatIsNotTheBackendsFailsTheChange)
{
    // One of the faults below never answers. With shorter limits each of the ten actions reaches
    // its time-out quickly.
    shortenTimeOuts();
    FakeBackend::Reply empty = FakeBackend::json("");
    // A redirect has to count as a failure in itself; following it would bring a page that says
    // nothing about the change.
    FakeBackend::Reply moved = FakeBackend::json("", 302);
    moved.headers = {{"Location", "http://portal.example/login"}};
    FakeBackend::Reply html = FakeBackend::json("<html><body>Giriş</body></html>");
    // The content type is set to match the body, so this case is a well-formed page from somewhere
    // else, not a damaged JSON answer.
    html.contentType = "text/html";
    // Seven faults for ten actions make 70 runs. The fourth is valid JSON and the first has no
    // content at all, so neither a body that parses nor a good status is enough to count as
    // success.
    expectChangesFailOn({
        {"an empty 200", empty},
        {"a redirect", moved},
        {"an HTML page", html},
        {"another JSON", FakeBackend::json(R"(["ok"])")},
        {"a reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage)},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
    });
}

TEST_F(DespatchActionsTest, AListShapedAnswerFailsTheChange)
{
    // The answer is a JSON object, but it has no status envelope. A missing status must not be
    // read as a success, even if the object looks like a list the backend returns elsewhere.
    expectChangesFailOn(
        {{"a list-shaped 200", FakeBackend::json(R"({"items":[],"totalCount":0})")}});
}

TEST_F(DespatchActionsTest, SigningAnOutgoingDraftOffersToSendIt)
{
    // With a registered provider the request bodies gain the registration id. The tests without
    // this call expect the same bodies without that key.
    registerProvider();
    backend.onJson("POST", despatchActionsOutgoingBase + "/save", R"({"status":{"success":true}})");
    backend.onJson("POST", despatchActionsOutgoingBase + "/send-to-provider",
                   R"({"status":{"success":true}})");
    backend.onJson("GET", despatchActionsByIdPath, oneDespatch("d1", 20, 21));
    openSheet();
    test::awaitTask(store().saveOutgoingDespatch("d1"));
    EXPECT_EQ(only("POST", despatchActionsOutgoingBase + "/save").body,
              R"({"companyId":"c1","despatchId":"d1","invoiceSvcProviderRegistrationId":"reg-1"})");
    // Stops the test if no question is open, because the lines below reach through the pointer.
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(modals().count(), 1) << "the sheet closed, the question is open";
    EXPECT_EQ(topDialog()->titleKey(), "despatch_will_be_send_to_provider");
    EXPECT_EQ(topDialog()->contentKey(), "despatch_will_be_send_to_provider_desc");
    EXPECT_EQ(message(), "") << "signing alone says nothing";

    topDialog()->cancel();
    // Nothing can be awaited after a cancel, so the event loop runs for a moment. A send started
    // by mistake would get the chance to show up in the record.
    test::spinFor(50ms);
    EXPECT_EQ(sent("POST", despatchActionsOutgoingBase + "/send-to-provider"), 0u);

    // Signs once more without a sheet, so the dialog on top is again the question that this
    // signing opened.
    test::awaitTask(store().saveOutgoingDespatch("d1"));
    topDialog()->confirm();
    // Confirming starts the send from the dialog and returns no task to the test, so the test
    // waits for the message that marks its end.
    test::waitUntil([&] { return snackbars().isVisible(); });
    EXPECT_EQ(only("POST", despatchActionsOutgoingBase + "/send-to-provider").body,
              R"({"companyId":"c1","despatchId":"d1","invoiceSvcProviderRegistrationId":"reg-1"})");
    EXPECT_EQ(message(), "T:despatch_sent_successfully");
}

TEST_F(DespatchActionsTest, DeletingADraftReloadsTheWholeList)
{
    // The wildcard serves the deletes of both directions, whose paths contain the id.
    backend.on("DELETE", "*", FakeBackend::json(test::okJson));
    openSheet();
    test::awaitTask(store().deleteIncomingDespatch("d2"));
    // No single row is read after a delete, as there is none left to read. The list is loaded
    // again, and the order of the two GET requests is part of the check.
    EXPECT_EQ(sentPaths(),
              QStringList({"DELETE " + despatchActionsIncomingBase + "/d2/draft-despatch",
                           "GET " + importPath, "GET " + queryPath}))
        << "the refresh imports quietly first";
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(message(), "T:despatch_deleted_successfully");

    backend.clearRequests();
    test::awaitTask(store().deleteOutgoingDespatch("d3"));
    // The outgoing side refreshes differently: a POST to the check path comes before the list,
    // where the incoming side sends the import GET.
    EXPECT_EQ(sentPaths(),
              QStringList({"DELETE " + despatchActionsOutgoingBase + "/d3/draft-despatch",
                           "POST " + checkPath, "GET " + queryPath}));
}

TEST_F(DespatchActionsTest, LiveStatusAsksTheProviderThenReadsTheBrief)
{
    const QString briefPath = "/api/app/despatch-query/d1/despatch-brief";
    backend.onJson("GET", despatchActionsOutgoingBase + "/despatch-current-status", test::okJson);
    backend.onJson("GET", despatchActionsByIdPath,
                   R"({"status":{"success":true},"data":{"createdByName":"Ayşe",)"
                   R"("integratorStatusDescription":"Alıcıya ulaştı"}})");
    // The direction on the row picks the endpoint, so it has to be set here. The refused call
    // below leaves it out and goes to the incoming path.
    const auto outgoing = api::DespatchDtoBuilder()
                              .setId("d1")
                              .setDirection(api::DespatchDirection::Outgoing)
                              .build();
    test::awaitTask(store().getGIBLiveStatus(outgoing));
    // The provider is asked first, so that the brief read afterwards can already hold the new
    // status. In the other order it would show the state from before.
    EXPECT_EQ(sentPaths(),
              QStringList({"GET " + despatchActionsOutgoingBase + "/despatch-current-status",
                           "GET " + briefPath}));
    EXPECT_EQ(query(backend.requests()[0]), "CompanyId=c1&DespatchId=d1");
    ASSERT_TRUE(store().despatchBriefs());
    EXPECT_EQ(store().despatchBriefs()->integratorStatusDescription(), "Alıcıya ulaştı");

    // A refused status keeps the old brief.
    backend.clearRequests();
    backend.onJson("GET", despatchActionsIncomingBase + "/despatch-current-status",
                   test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getGIBLiveStatus(api::DespatchDtoBuilder().setId("d1").build())),
              "Kayıt reddedildi");
    // The refused status ends the call before the brief is read, which is why the old one can
    // stay.
    EXPECT_EQ(sentPaths(),
              QStringList({"GET " + despatchActionsIncomingBase + "/despatch-current-status"}));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_TRUE(store().despatchBriefs());

    // A brief answer without data leaves none.
    backend.onJson("GET", despatchActionsByIdPath, R"({"status":{"success":true}})");
    test::awaitTask(store().getDespatchBriefs("d1"));
    // A good answer without data clears the brief, whereas a refused one keeps it: the first says
    // there is nothing, the second says nothing at all.
    EXPECT_FALSE(store().despatchBriefs());
}

TEST_F(DespatchActionsTest, SheetEntriesFollowTheStatus)
{
    using S = api::DespatchStatuses;
    // The draft pins the whole sheet with its order, labels and icons. The table after it then
    // compares just the actions that are enabled for each status.
    EXPECT_EQ(test::menuLines(incomingDespatchRowMenuEntries(despatch(S::Draft))),
              QStringList({"edit edit edit", "delete delete delete", "preview preview visibility",
                           "-previewDocument preview picture_as_pdf",
                           "-previewReceipt preview_receipt receipt", "sign sign verified_user",
                           "-reject reject_despatch block",
                           "-rematch rematch_stocks_or_services compare_arrows",
                           "-confirm confirm_despatch done_all", "-import proccess move_to_inbox",
                           "details despatch_details info"}));
    struct Case
    {
        // The status is not the only input: the linked invoice adds previewInvoice to a draft, and
        // the receipt status decides between previewReceipt and processReceipt.
        api::DespatchDto despatch;
        bool outgoing;
        QStringList enabled;
    } cases[] = {
        {despatch(S::WaitingConfirmation),
         false,
         {"previewDocument", "reject", "confirm", "details"}},
        {despatch(S::PartiallyAccepted),
         false,
         {"previewDocument", "previewReceipt", "rematch", "details"}},
        {despatch(S::WaitingImport), false, {"previewDocument", "rematch", "import", "details"}},
        {despatch(S::Draft, std::nullopt, api::DespatchScenarios::Temel, true),
         true,
         {"edit", "preview", "previewInvoice", "sign", "delete", "repeat", "details"}},
        {despatch(S::Saved), true, {"preview", "send", "setAsDraft", "repeat", "details"}},
        {despatch(S::Accepted, api::ReceiptAdviceStatuses::Imported),
         true,
         {"previewDocument", "previewReceipt", "share", "repeat", "details"}},
        {despatch(S::PartiallyAccepted, api::ReceiptAdviceStatuses::WaitingImport),
         true,
         {"previewDocument", "processReceipt", "share", "repeat", "details"}},
        {despatch(S::Sent, std::nullopt, api::DespatchScenarios::Paper),
         true,
         {"previewDocument", "repeat", "details"}},
    };
    for (const auto &c : cases) {
        // Collected in menu order, so a case also fails when the right actions stand in another
        // order.
        QStringList enabled;
        for (const MenuEntry &entry : c.outgoing ? outgoingDespatchRowMenuEntries(c.despatch)
                                                 : incomingDespatchRowMenuEntries(c.despatch))
            if (entry.enabled)
                enabled << entry.action;
        EXPECT_EQ(enabled, c.enabled) << enabled.join(' ').toStdString();
    }
}

// A rejection that does not go through leaves its form open, so that the reason typed into it
// is there for another try, and reads the row again so that it shows what the backend holds.
TEST_F(DespatchActionsTest, AFailedRejectionKeepsItsFormOpen)
{
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString shown;
    };
    // Garbage, a body cut off halfway and a missing answer end in the same text. The user is told
    // alike in each case where no usable answer came.
    const QString deadline = QStringLiteral("T:deadline_exceeded_exception_message");
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"a done answer whose envelope says no",
         FakeBackend::json(R"({"status":{"success":false,"message":"Kayıt reddedildi"}})"),
         "Kayıt reddedildi"},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), deadline},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), deadline},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang), deadline},
    };
    const QString advicePath = despatchActionsIncomingBase + "/send-receipt-advice";
    // The read works in every case here; it is the rejection alone that fails. The new document
    // number can then prove that the row was read again.
    backend.onJson("GET", despatchActionsByIdPath, oneDespatch("d2", 10, 50));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        backend.clearRequests();
        backend.on("POST", advicePath, c.reply);
        openSheet();
        const auto failure = failureOf(store().rejectIncomingDespatch("d2", "Eksik teslim"));
        EXPECT_EQ(failure, c.shown);
        EXPECT_EQ(message(), c.shown);
        // Here the reject differs from a refused confirm, which closes its sheet. Handling both
        // failures in one place must keep that difference.
        EXPECT_EQ(modals().count(), 1) << "the form stays with its reason";
        EXPECT_EQ(sent("GET", "/api/app/despatch-query/d2/despatch-by-id"), 1u);
        EXPECT_EQ(store().incomingDespatches()[1].docNo(), "IRS-NEW");
        // Closes the form that was rightly left open, so that the next case starts from none and
        // its count of 1 means its own form.
        modals().closeAll();
    }

    // A confirmation the provider answers with a no is a failure too: its sheet closes, the
    // row is read again, and no success is shown.
    snackbars().closeAll();
    backend.clearRequests();
    // Replaces the last fault on the same path, which gave no answer at all, by a regular answer
    // that says no in its envelope.
    backend.onJson("POST", advicePath,
                   R"({"status":{"success":false,"message":"Entegratör reddetti"}})");
    openSheet();
    EXPECT_EQ(failureOf(store().confirmIncomingDespatch("d2")), "Entegratör reddetti");
    EXPECT_EQ(message(), "Entegratör reddetti");
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(sent("GET", "/api/app/despatch-query/d2/despatch-by-id"), 1u);
}

// Two taps of the import while the first runs send one request: also when the first ends in a
// time-out.
TEST_F(DespatchActionsTest, TwoImportTapsWhileTheFirstRunsSendOneRequest)
{
    backend.onJson("GET", "/api/app/despatch-query/d2/despatch-by-id", oneDespatch("d2", 20, 21));
    // Two ways for the first run to last: an answer that comes late and one that does not come.
    // The second makes sure the guard also holds while a failing run is still open.
    for (const FirstRun run : {FirstRun::SlowAnswer, FirstRun::TimeOut}) {
        SCOPED_TRACE(run == FirstRun::TimeOut ? "after a time-out" : "during a slow answer");
        modals().closeAll();
        // The action is handed over as a function, so the helper can start it once per tap. It
        // goes through runAction and is not awaited here, which lets the second tap fall into the
        // first run.
        EXPECT_EQ(requestsForTwoTaps(
                      "POST", despatchActionsIncomingBase + "/import",
                      [&] { runAction(messages(), store().importIncomingDespatch("d2")); }, run),
                  1u);
    }
}
