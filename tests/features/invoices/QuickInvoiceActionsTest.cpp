/*
 * Drives the quick actions that send draft invoices or import waiting ones in one batch, along
 * with their counts and the note picker. The usual path is openFor, which loads the invoices and
 * splits them by status, then toggle, which ticks ids, then runSelectedAction or run, which posts
 * the ticked ids, passes a result to the sheet callback and reloads the list. The fixture stands
 * in for the sheet and records what it receives. Ticks live in the query view model and are
 * emptied by a successful run, so a test must tick again before the next one.
 */
#include "tests/features/invoices/InvoicePartsFixture.h"

#include "features/invoices/batch/QuickInvoiceActionsViewModel.h"
#include "features/invoices/batch/QuickInvoiceQueryViewModel.h"
#include "features/invoices/notes/QuickInvoiceNoteViewModel.h"
#include "tests/support/Settled.h"

#include <gtest/gtest.h>

using namespace brantel;
using api::InvoiceStatuses;
using brantel::test::FakeBackend;

namespace {

const QString quickInvoiceActionsInvoicesPath = QStringLiteral("/api/app/invoice-query/invoices");
const QString importPath = QStringLiteral("/api/app/incoming-invoice/multiple-import-invoice");
const QString sendPath
    = QStringLiteral("/api/app/outgoing-invoice/multiple-save-and-send-to-provider");

// A missing count leaves the field unset, which is a different input from a count of 0. In the
// values used here, direction 10 is incoming and 20 outgoing.
api::InvoiceStatusesAndCountsDto countOf(InvoiceStatuses status, int direction,
                                         std::optional<int> count, int scenario = 10)
{
    api::InvoiceStatusesAndCountsDtoBuilder entry;
    entry.setStatus(status)
        .setDirection(api::InvoiceDirection(direction))
        .setScenario(api::InvoiceScenarios(scenario));
    if (count)
        entry.setCount(*count);
    return entry.build();
}

class QuickInvoiceActionsTest : public test::InvoicePartsFixture
{
protected:
    void SetUp() override
    {
        InvoicePartsFixture::SetUp();
        // The number of ticks is taken at the moment the sheet would open. Read after the run, it
        // could not tell whether the selection was emptied before the sheet or after it.
        query().setResultSheet([this](const QuickActionResultModel &result) {
            results.push_back(result);
            selectedWhenShown.push_back(query().selectedInvoicesCount());
        });
        // Each entry tests one rule of the split: d1 has a total, d0 a total of zero, d2 is passed
        // no total, and di is a draft with the incoming direction. w1 and w2 are the invoices
        // waiting for import.
        backend.onJson(
            "GET", quickInvoiceActionsInvoicesPath,
            test::pagedJson(
                {test::invoiceJson("d1", 10, 20, "2026-12-01T10:00:00.000Z", R"(,"total":120.5)"),
                 test::invoiceJson("d0", 10, 20, "2026-12-01T10:00:00.000Z", R"(,"total":0.0)"),
                 test::invoiceJson("d2", 10, 20), test::invoiceJson("w1", 60, 10),
                 test::invoiceJson("w2", 60, 10),
                 test::invoiceJson("di", 10, 10, "2026-12-01T10:00:00.000Z", R"(,"total":5)")}));
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it is removed before the fixture goes away.
        query().setResultSheet({});
        InvoicePartsFixture::TearDown();
    }
    QuickInvoiceQueryViewModel &query() { return locator.get<QuickInvoiceQueryViewModel>(); }
    QuickInvoiceActionsViewModel &actions() { return locator.get<QuickInvoiceActionsViewModel>(); }
    // An invoice without an id becomes an empty string instead of being skipped, so the result
    // keeps the length and order of the input.
    static QStringList ids(const std::vector<api::InvoiceDto> &list)
    {
        QStringList out;
        for (const auto &invoice : list)
            out << QString::fromStdString(invoice.id().value_or(""));
        return out;
    }
    // This flips each id and does not set it: an id that is already ticked loses its tick.
    void tick(std::initializer_list<const char *> which)
    {
        for (const char *id : which)
            query().toggle(QString::fromLatin1(id));
    }

    // Both lists grow by one entry per sheet shown, so equal indexes belong to the same sheet as
    // long as neither list is cleared alone.
    std::vector<QuickActionResultModel> results;
    std::vector<int> selectedWhenShown;
};

TEST_F(QuickInvoiceActionsTest, CountsComeFromTheStoresStatusCounts)
{
    store().setInvoiceStatusesAndCounts(
        {countOf(InvoiceStatuses::Draft, 20, 3), countOf(InvoiceStatuses::Draft, 10, 2),
         countOf(InvoiceStatuses::WaitingImport, 10, 4),
         countOf(InvoiceStatuses::WaitingImport, 20, 7),
         countOf(InvoiceStatuses::Saved, 20, 5, 200), countOf(InvoiceStatuses::Saved, 20, 6),
         countOf(InvoiceStatuses::Rejected, 20, std::nullopt)});
    // Drafts are added up over both directions, 3 + 2 = 5, unlike the waiting imports below, where
    // just the incoming 4 counts.
    EXPECT_EQ(actions().draftInvoicesCount(), 5);
    EXPECT_EQ(actions().waitingImportInvoicesCount(), 4) << "an outgoing entry is not counted";
    // The status list keeps both entries, the outgoing one too. The direction is applied when the
    // count is made.
    EXPECT_EQ(actions().waitingImportInvoicesStatus()->size(), 2u);
    // The total is 5 drafts plus 4 waiting imports. Saved and rejected invoices stay out of it.
    EXPECT_EQ(actions().totalQuickInvoiceActionsCount(), 9);
    EXPECT_EQ(actions().savedInvoicesCount(), 6) << "a paper invoice is not listed";
    EXPECT_EQ(actions().rejectedInvoicesCount(), 0) << "an entry without count adds 0";

    store().setInvoiceStatusesAndCounts({});
    EXPECT_EQ(actions().totalQuickInvoiceActionsCount(), 0);
    EXPECT_TRUE(actions().toString().contains("totalQuickInvoiceActionsCount: 0"));
}

TEST_F(QuickInvoiceActionsTest, OpeningLoadsTheYearsDraftsAndWaitingInvoices)
{
    backend.clearRequests();
    // One request asks for both statuses, 10 and 60, whichever status is opened, and the answer is
    // then split into the draft and waiting models.
    test::awaitTask(query().openFor(InvoiceStatuses::Draft));
    const auto request = only("GET", quickInvoiceActionsInvoicesPath);
    const QStringList sentQuery = queryOf(request);
    for (const char *pair : {"Statuses=10", "Statuses=60", "Sorting=issueDate desc",
                             "MaxResultCount=1000", "CompanyId=c1"})
        EXPECT_TRUE(sentQuery.contains(pair)) << pair;
    EXPECT_FALSE(request.query.hasQueryItem("SkipCount"));
    // The default range is the whole current year, so a run in 2026 expects
    // 2026-01-01T00:00:00.000Z to 2026-12-31T23:59:59.000Z.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(request.query.queryItemValue("IssueDateStart", QUrl::FullyDecoded),
              QStringLiteral("%1-01-01T00:00:00.000Z").arg(year));
    EXPECT_EQ(request.query.queryItemValue("IssueDateEnd", QUrl::FullyDecoded),
              QStringLiteral("%1-12-31T23:59:59.000Z").arg(year));

    // Of the six invoices d0 falls out for its zero total and di for its direction. d2 stays, so a
    // total that is not given is not treated as zero.
    EXPECT_EQ(ids(query().draftInvoiceModel().invoices), QStringList({"d1", "d2"}))
        << "a zero total and an incoming draft are left out";
    EXPECT_EQ(ids(query().waitingImportInvoiceModel().invoices), QStringList({"w1", "w2"}));
    EXPECT_EQ(ids(query().selectedStatusInvoices()), QStringList({"d1", "d2"}));
    EXPECT_EQ(query().rows()->count(), 2);
    EXPECT_FALSE(query().isAllInvoicesSelected());

    int notified = 0;
    QObject::connect(&query(), &QuickInvoiceQueryViewModel::selectionChanged, [&] { ++notified; });
    tick({"d1"});
    EXPECT_EQ(query().selectedInvoicesCount(), 1);
    EXPECT_EQ(query().selectedIds(), QStringList {"d1"}) << "the ticks are apart from the rows";
    tick({"d1"});
    EXPECT_EQ(query().selectedInvoicesCount(), 0);
    EXPECT_EQ(notified, 4) << "each toggle notifies, twice";
    query().toggleAll();
    EXPECT_TRUE(query().isAllInvoicesSelected());
}

TEST_F(QuickInvoiceActionsTest, SendingDraftsReportsEachFailureAndKeepsTheSelectionOnAFailedRequest)
{
    test::awaitTask(query().openFor(InvoiceStatuses::Draft));
    tick({"d1", "d2"});
    // A refused request must leave the ticks and open no sheet. The next run relies on this: it
    // posts d1 and d2 without ticking them again, and the single result afterwards shows that the
    // refusal added none.
    backend.onJson("POST", sendPath, test::refusedJson, 400);
    EXPECT_TRUE(failureOf(query().runSelectedAction()));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(query().selectedInvoicesCount(), 2) << "kept for a retry";

    backend.onJson(
        "POST", sendPath,
        test::dataJson(R"({"saveAndSendToProviderResultDtos":[)"
                       R"({"invoiceId":"d1","isSuccess":true},)"
                       R"({"invoiceId":"d2","isSuccess":false,"message":"Alıcı bulunamadı",)"
                       R"("actName":"Güneş Yapı","actVknTckn":"1234567890"}]})"));
    backend.clearRequests();
    test::awaitTask(query().runSelectedAction());
    // The body is compared as text, so the order of the keys and of the ids is part of the check.
    EXPECT_EQ(
        only("POST", sendPath).body,
        R"({"companyId":"c1","invoiceIds":["d1","d2"],"invoiceSvcProviderRegistrationId":"reg-1"})");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].totalCount, 2);
    EXPECT_EQ(results[0].successCount, 1);
    ASSERT_EQ(results[0].failedItems.size(), 1u);
    // The title joins the name and the tax number from the failed entry of the answer, not from
    // the listed invoice.
    EXPECT_EQ(results[0].failedItems[0].title, "Güneş Yapı - 1234567890");
    EXPECT_EQ(results[0].failedItems[0].message, "Alıcı bulunamadı");
    EXPECT_EQ(results[0].descriptionKey, "invoice_quick_actions_draft_action_desc");
    int reloads = 0;
    // Other reads may use the same path, so only requests with Statuses and without Direction are
    // taken as reloads of this list.
    for (const auto &request : backend.requestsTo("GET", quickInvoiceActionsInvoicesPath))
        reloads
            += request.query.hasQueryItem("Statuses") && !request.query.hasQueryItem("Direction");
    EXPECT_EQ(reloads, 1) << "the list reloads after the sheet";
    EXPECT_EQ(selectedWhenShown[0], 0);

    // A refusal inside a successful status is a failure, never a success.
    tick({"d1"});
    backend.onJson("POST", sendPath,
                   R"({"status":{"success":false,"message":"Entegratör kapalı"},"data":null})");
    // The earlier success emptied the selection, hence the new tick. The result count stays at 1
    // because a refused batch opens no sheet.
    EXPECT_TRUE(failureOf(query().runSelectedAction()));
    EXPECT_EQ(message(), "Entegratör kapalı");
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(QuickInvoiceActionsTest, ImportingClearsTheSelectionFirstAndReportsByDocumentNumber)
{
    // Importing has to work without a provider registration, and its body accordingly holds
    // nothing but the ids.
    setRegistration(false);
    test::awaitTask(query().openFor(InvoiceStatuses::WaitingImport));
    tick({"w1", "w2"});
    // This answer has no success flag. w1 counts as done because it carries no errorMessage, and
    // w2 fails because it does, giving 1 success out of 2.
    backend.onJson(
        "POST", importPath,
        test::dataJson(R"({"importResults":[{"invoiceId":"w1","docNo":"ABC2026000000001"},)"
                       R"({"invoiceId":"w2","docNo":"ABC2026000000002",)"
                       R"("errorMessage":"Stok eşleşmedi"}]})"));
    backend.clearRequests();
    test::awaitTask(query().runSelectedAction());
    EXPECT_EQ(only("POST", importPath).body, R"({"ids":["w1","w2"]})");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].totalCount, 2);
    EXPECT_EQ(results[0].successCount, 1);
    EXPECT_EQ(results[0].failedItems[0].title, "ABC2026000000002");
    EXPECT_EQ(results[0].descriptionKey, "invoice_quick_actions_waiting_import_action_desc");

    // The next request never gets an answer, so the deadline is shortened to let the test reach
    // the timeout quickly.
    shortenTimeOuts();
    tick({"w1"});
    backend.on("POST", importPath, FakeBackend::faulty(FakeBackend::Fault::Hang));
    EXPECT_EQ(failureOf(query().runSelectedAction()), "T:deadline_exceeded_exception_message");
    EXPECT_EQ(message(), "T:deadline_exceeded_exception_message");
    // Imports differ from drafts here: after a failed import nothing is ticked, whereas a failed
    // send keeps its ticks.
    EXPECT_EQ(query().selectedInvoicesCount(), 0) << "emptied before the request";
}

// A batch the backend took is done by its own answer, though every reload after it fails: the
// result sheet opens, the taken invoices leave the page and home's rows read their new status,
// nothing stays ticked, the reload's error shows as its own, and the button pressed twice, or
// again after the answer, posts the ids once.
TEST_F(QuickInvoiceActionsTest, ABatchTheBackendTookIsDoneThoughEveryReloadFails)
{
    // The field done is the id the backend accepted and now the status it must have afterwards,
    // while left lists the ids that remain on the page.
    struct Case
    {
        const char *name;
        InvoiceStatuses status;
        std::initializer_list<const char *> ticked;
        QString path;
        QByteArray answer;
        const char *done;
        InvoiceStatuses now;
        QStringList left;
    };
    const Case cases[] = {
        {"drafts",
         InvoiceStatuses::Draft,
         {"d1", "d2"},
         sendPath,
         test::dataJson(R"({"saveAndSendToProviderResultDtos":[)"
                        R"({"invoiceId":"d1","isSuccess":true},)"
                        R"({"invoiceId":"d2","isSuccess":false,"message":"Alıcı yok"}]})"),
         "d1",
         InvoiceStatuses::Sent,
         {"d2"}},
        {"imports",
         InvoiceStatuses::WaitingImport,
         {"w1", "w2"},
         importPath,
         test::dataJson(R"({"importResults":[{"invoiceId":"w1","docNo":"A1"},)"
                        R"({"invoiceId":"w2","docNo":"A2","errorMessage":"Stok yok"}]})"),
         "w1",
         InvoiceStatuses::Imported,
         {"w2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The failing list answer set up by the previous case would otherwise hit this case's
        // openFor, which needs a good load to have anything to tick.
        backend.clearFailures();
        results.clear();
        test::awaitTask(query().openFor(c.status));
        // Places the invoice that will succeed among the last transactions, so the test can see
        // its status change there as well as its removal from the page.
        store().setLastTransactions({query().selectedStatusInvoices().front()});
        tick(c.ticked);
        backend.onJson("POST", c.path, c.answer);
        // Set after openFor, so the first load succeeds and just the reloads that follow the post
        // fail.
        backend.failAnswer("GET", quickInvoiceActionsInvoicesPath, 1,
                           FakeBackend::refused("Liste okunamadı"), true);
        backend.clearRequests();
        // The second call comes before the first has an answer, and it must not post the same ids
        // again.
        query().run();
        query().run();
        ASSERT_TRUE(test::waitUntil([&] { return message() == "Liste okunamadı"; }));
        ASSERT_TRUE(test::waitUntilSettled());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].successCount, 1);
        // No reload succeeded, so the accepted invoice can have left the list only through the
        // answer to the post.
        EXPECT_EQ(ids(query().selectedStatusInvoices()), c.left);
        EXPECT_EQ(query().selectedInvoicesCount(), 0);
        ASSERT_EQ(store().lastTransactions().size(), 1u);
        EXPECT_EQ(store().lastTransactions().front().id(), std::optional<std::string>(c.done));
        EXPECT_EQ(store().lastTransactions().front().status(), c.now);
        // Nothing ticked: the button is gone, and a call anyway has nothing to post.
        query().run();
        ASSERT_TRUE(test::waitUntilSettled());
        // Three calls to run were made in this case, two before the answer and one after it, and
        // they add up to a single post.
        EXPECT_EQ(backend.requestsTo("POST", c.path).size(), 1u);
    }
    backend.clearFailures();
}

TEST_F(QuickInvoiceActionsTest, AFailedLoadKeepsTheListAndAMalformedOneIsShown)
{
    test::awaitTask(query().openFor(InvoiceStatuses::Draft));
    // The answer is valid JSON with a text where the list should be, so it is the reading of it
    // that fails. The error must reach the user and must not empty the list.
    backend.onJson("GET", quickInvoiceActionsInvoicesPath, R"({"items":"not a list"})");
    const auto failure = failureOf(query().loadInvoices());
    ASSERT_TRUE(failure);
    EXPECT_EQ(message(), *failure);
    // All six loaded invoices are kept here, including d0 and di, which the draft model leaves
    // out.
    EXPECT_EQ(query().quickQueryInvoices().size(), 6u);

    // A range chosen whose read fails: the chip goes back to the range of the drafts shown.
    const DateRangeFilterType shown = query().dateRangeFilterType();
    // The malformed answer is still in place, so this load fails too. The chosen range must not
    // stay, or the chip would name a range other than the one the listed invoices belong to.
    query().chooseDateRange(int(DateRangeFilterType::lastMonth));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(query().dateRangeFilterType(), shown);
    EXPECT_EQ(query().quickQueryInvoices().size(), 6u);
}

} // namespace

TEST_F(QuickInvoiceActionsTest, NotesAreSearchedWithoutCaseAndAFailurePassesOnSilently)
{
    auto &notes = locator.get<QuickInvoiceNoteViewModel>();
    const QString notesPath = QStringLiteral("/api/app/invoice-note");
    backend.onJson("GET", notesPath,
                   test::listJson({R"({"id":"n1","note":"Ödeme 30 gün içinde","companyId":"c1"})",
                                   R"({"id":"n2","note":"Teslimat depoya","companyId":"c1"})",
                                   R"({"id":"n3","companyId":"c1"})"}));
    backend.clearRequests();
    // The search has to fold letters beyond ASCII: "ÖDEME" finds "Ödeme 30 gün içinde". n3 has no
    // text and cannot match.
    test::awaitTask(notes.getInvoiceNotes(QStringLiteral("ÖDEME")));
    // The search key is not sent to the backend. All notes of the company are fetched and then
    // filtered here.
    EXPECT_EQ(queryOf(only("GET", notesPath)), QStringList({"companyId=c1"}));
    ASSERT_EQ(notes.invoiceNoteList().size(), 1);
    EXPECT_EQ(notes.invoiceNoteList().front().id(), "n1");
    EXPECT_EQ(notes.lastSearchKey(), "ÖDEME");

    test::awaitTask(notes.getInvoiceNotes());
    EXPECT_EQ(notes.invoiceNoteList().size(), 3) << "an empty search keeps every note";

    backend.onJson("GET", notesPath, test::refusedJson, 400);
    // Closes messages left from earlier steps, so a visible one at the end could only come from
    // the failed search.
    snackbars().closeAll();
    EXPECT_ANY_THROW(test::awaitTask(notes.getInvoiceNotes(QStringLiteral("x"))));
    EXPECT_EQ(notes.invoiceNoteList().size(), 3) << "the list stays";
    EXPECT_FALSE(snackbars().isVisible()) << "the picker shows no message of its own";

    // Leaves old text in the builder, so the last check shows that openForm starts a new note and
    // does not reopen the previous one.
    notes.invoiceNoteBuilder().setNote(std::string("eski"));
    navigator().setRoutes({{"/home", {}}, {"/quick-invoice-note-form", {}}}, {"/error", {}});
    navigator().pushNamedAndRemoveAll("/home");
    notes.openForm();
    EXPECT_EQ(navigator().currentRoute(), "/quick-invoice-note-form");
    EXPECT_FALSE(notes.invoiceNoteBuilder().note().has_value()) << "a new empty note";
}
