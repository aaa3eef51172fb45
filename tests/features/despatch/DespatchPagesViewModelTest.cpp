/*
 * Drives the despatch list pages' view model through the actions a user takes on them and checks
 * the outcome in the store, the navigator, the open sheets and dialogs, and the requests the fake
 * backend recorded. A test usually sets the answer of a path, loads a list through the store,
 * clears the recorded requests and then calls the view model, so that later counts cover that one
 * action. Many view model calls return before their work is done, so the tests wait for a request,
 * a message or a dialog before they check the result. Both lists read from the same query path, so
 * the answer set last serves whichever list loads next. Tables of cases run in one fixture, and
 * what one case leaves in the store or on screen is still there for the next unless the loop
 * resets it.
 */
#include "features/despatch/DespatchPagesViewModel.h"

#include "features/despatch/DespatchDetailsModel.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/form/IncomingDespatchViewModel.h"
#include "features/despatch/match/IncomingDespatchMatchViewModel.h"

#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/format/DateHelpers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <QUrl>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString outgoingRoute = QStringLiteral("/outgoing-despatch-list-screen");
const QString incomingRoute = QStringLiteral("/incoming-despatch-list-screen");
// The tests only count how many sheets are open, so the page behind this address never matters.
const QUrl someSheet = QUrl(QStringLiteral("qrc:/test/Sheet.qml"));

// Makes the JSON rows d<from> up to d<from + count - 1>: (2, 1) gives just d2, which follows on
// from (0, 2) without repeating an id. A count of 0 gives no rows. The defaults make rows for the
// outgoing list, whose query asks for direction 20; incoming rows need 10.
QStringList despatchesNamed(int from, int count, int direction = 20, int status = 10)
{
    QStringList rows;
    for (int i = from; i < from + count; ++i) {
        // constData() points into this array, so it has to be a named variable that lives through
        // the call below.
        const QByteArray id = "d" + QByteArray::number(i);
        rows << test::despatchJson(id.constData(), id.constData(), direction, status);
    }
    return rows;
}

// The list pages' view model against the fake backend, with the two list routes known.
class DespatchPagesViewModelTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {outgoingRoute, {}}, {incomingRoute, {}}},
                              {"/error", {}});
        // Tests start with home on the stack: a list that fails to open must leave the user there,
        // and one that opens must still have it underneath.
        navigator().pushNamedAndRemoveAll("/home");
    }

    DespatchPagesViewModel &pages() { return locator.get<DespatchPagesViewModel>(); }
    // Until the calls the view model started in the background have all answered.
    void waitForRequests(const QString &method, const QString &path, std::size_t count)
    {
        // A failed ASSERT returns from this helper only, so the calling test goes on after a
        // timeout. The comparison is >=, so surplus requests do not fail here; a test that needs
        // an exact number checks it afterwards.
        ASSERT_TRUE(test::waitUntil([&] { return sent(method, path) >= count; }))
            << method.toStdString() << " " << path.toStdString();
        QCoreApplication::processEvents();
        // The condition is never true, so this always runs its full 50 ms. That gives an answer
        // time to be handled after its request was recorded, and a surplus request time to show
        // up.
        test::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    }
    // Puts d0 up to d<rows - 1> in the outgoing list while the backend reports `total`. A total
    // above the rows, such as 2 of 3, leaves something for loadMore to fetch; an equal one makes
    // the list complete.
    void loadOutgoing(int rows, int total)
    {
        backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, rows), total));
        test::awaitTask(store().getOutgoingDespatches());
        // The load itself is forgotten, so a test's counts start from zero.
        backend.clearRequests();
    }
};

} // namespace

// The cards follow every load of the store, a next page included.
TEST_F(DespatchPagesViewModelTest, TheRowsFollowTheStoresLists)
{
    loadOutgoing(2, 3);
    EXPECT_EQ(pages().outgoingRows()->rowCount(), 2);
    // The count is the total the backend reported, not the rows held: 3 here against 2 cards.
    EXPECT_EQ(pages().outgoingCount(), 3);
    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(2, 1), 3));
    pages().loadMore(true);
    waitForRequests("GET", queryPath, 1);
    // A recorded request does not yet mean a changed list, so the rows get a wait of their own.
    ASSERT_TRUE(test::waitUntil([&] { return pages().outgoingRows()->rowCount() == 3; }));
    // The second page skips 20 although only 2 rows are held, so the offset does not come from the
    // number of rows.
    EXPECT_TRUE(query(only("GET", queryPath)).contains("SkipCount=20"));

    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 1, 10, 40), 1));
    test::awaitTask(store().getIncomingDespatches());
    EXPECT_EQ(pages().incomingRows()->rowCount(), 1);
    EXPECT_EQ(pages().incomingCount(), 1);
}

// The end of a list reached with every row held asks for nothing.
TEST_F(DespatchPagesViewModelTest, LoadingMoreWithEveryRowHeldSendsNothing)
{
    loadOutgoing(2, 2);
    pages().loadMore(true);
    // An empty list is complete as well: 0 rows held out of 0.
    backend.onJson("GET", queryPath, test::pagedJson({}, 0));
    test::awaitTask(store().getIncomingDespatches());
    backend.clearRequests();
    pages().loadMore(false);
    // That nothing is sent can only be shown by letting time pass, so this waits the whole 200 ms
    // on a condition that never holds.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(sent("GET", queryPath), 0u);
    EXPECT_EQ(sent("GET", importPath), 0u);
}

// The filter sheet opens with the range of the date chip, or with the typed days under `other`.
TEST_F(DespatchPagesViewModelTest, TheFilterSheetOpensWithTheRangeInForce)
{
    store().setOutgoingDespatchDateFilter(DateRangeFilterType::thisMonth);
    // The reference is taken once and read again after the store changes below, so the getters
    // have to look at the filter in force at each call and not at a copy made earlier.
    const DespatchFilterFields &fields = *pages().outgoingFilter();
    EXPECT_EQ(fields.startText(), dateOnlyText(dateRangeStartDate(DateRangeFilterType::thisMonth)));
    EXPECT_EQ(fields.endText(), dateOnlyText(dateRangeEndDate(DateRangeFilterType::thisMonth)));
    // A choice that is not made reads as -1 and a missing search text as an empty string;
    // optionals do not reach the sheet.
    EXPECT_EQ(fields.scenario(), -1);
    EXPECT_EQ(fields.search(), "");

    store().setOutgoingDespatchDateFilter(DateRangeFilterType::other);
    DespatchFilterModel &filter = store().outgoingDespatchFilterModel();
    filter.startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    filter.endDate.reset();
    filter.type = api::DespatchTypes::Matbu;
    EXPECT_EQ(fields.startText(), "2026-03-01");
    EXPECT_EQ(fields.endText(), "") << "no day typed";
    EXPECT_EQ(fields.type(), int(api::DespatchTypes::Matbu));
    EXPECT_EQ(pages().incomingFilter()->type(), -1) << "the other list's stays";
}

// Applying the sheet writes `other`, reads the typed days (an empty or unreadable one is none)
// and loads the first page; the sheet closes only when the load succeeds.
TEST_F(DespatchPagesViewModelTest, ApplyingTheFilterLoadsTheTypedRange)
{
    // The cases build on each other, as the filter is not reset between them. The first leaves 1
    // to 31 March, so the second proves that an emptied start removes a day already held, and the
    // third does the same for the end.
    const struct
    {
        const char *name;
        const char *start;
        const char *end;
        std::optional<QDate> startDay;
        std::optional<QDate> endDay;
    } cases[] = {
        {"both days typed", "2026-03-01", "2026-03-31", QDate(2026, 3, 1), QDate(2026, 3, 31)},
        {"the start emptied", "", "2026-03-31", std::nullopt, QDate(2026, 3, 31)},
        {"a text that is no day", "1 Mart", "", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        for (const bool outgoing : {true, false}) {
            // An open sheet is needed for each run, since its closing is the sign waited for
            // below.
            modals().showSheet(someSheet);
            DespatchFilterFields &fields
                = outgoing ? *pages().outgoingFilter() : *pages().incomingFilter();
            fields.setSearch("irsaliye");
            fields.setStatus(int(api::DespatchStatuses::Sent));
            backend.clearRequests();
            pages().applyFilter(outgoing, c.start, c.end);
            // The sheet closes after the load has succeeded, so from here on both the filter and
            // the sent query can be checked.
            ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; })) << c.name;
            const DespatchFilterModel &filter = outgoing ? store().outgoingDespatchFilterModel()
                                                         : store().incomingDespatchFilterModel();
            // Only the days are compared; the time of day stored with them is left open by this
            // test.
            EXPECT_EQ(filter.startDate ? std::optional(filter.startDate->date()) : std::nullopt,
                      c.startDay)
                << c.name;
            EXPECT_EQ(filter.endDate ? std::optional(filter.endDate->date()) : std::nullopt,
                      c.endDay)
                << c.name;
            EXPECT_EQ(outgoing ? store().outgoingDespatchDateFilter()
                               : store().incomingDespatchDateFilter(),
                      DateRangeFilterType::other);
            const QString sentQuery = query(only("GET", queryPath));
            EXPECT_TRUE(sentQuery.contains("CriteriaStr=irsaliye")) << sentQuery.toStdString();
            // The status travels as its number, 20 for Sent.
            EXPECT_TRUE(sentQuery.contains("Statuses=20")) << sentQuery.toStdString();
        }
    }

    // A refused load leaves the sheet open with the day typed; the date chip is `other` already.
    modals().showSheet(someSheet);
    backend.onJson("GET", queryPath, test::refusedJson, 400);
    pages().applyFilter(true, "2026-05-01", "");
    waitForRequests("GET", queryPath, 1);
    // The refusal's message marks the end of the failed load. Counting the sheets before it would
    // also pass while the request was still under way.
    ASSERT_TRUE(test::waitUntil([&] { return message() == "Kayıt reddedildi"; }));
    EXPECT_EQ(modals().count(), 1);
    // The typed day is written before the load and is not taken back when the load is refused.
    EXPECT_EQ(store().outgoingDespatchFilterModel().startDate->date(), QDate(2026, 5, 1));
}

// The choices are written at once and cleared by -1; nothing is loaded before apply.
TEST_F(DespatchPagesViewModelTest, TheFilterChoicesAreKeptWithoutALoad)
{
    DespatchFilterFields &fields = *pages().outgoingFilter();
    fields.setScenario(int(api::DespatchScenarios::Hks));
    fields.setType(int(api::DespatchTypes::Sevk));
    fields.setSearch("Güneş");
    // Refers to the store's own model, so each check below sees the latest write without fetching
    // it again.
    const DespatchFilterModel &filter = store().outgoingDespatchFilterModel();
    EXPECT_EQ(filter.scenario, api::DespatchScenarios::Hks);
    EXPECT_EQ(filter.type, api::DespatchTypes::Sevk);
    EXPECT_EQ(filter.searchText, "Güneş");
    fields.setScenario(-1);
    fields.setSearch("");
    // Clearing empties the optional; it does not store -1 or an empty text as a value to filter
    // by.
    EXPECT_FALSE(filter.scenario);
    EXPECT_FALSE(filter.searchText);
    EXPECT_EQ(filter.type, api::DespatchTypes::Sevk) << "only the field named changes";
    EXPECT_FALSE(store().incomingDespatchFilterModel().type) << "the other list's stays";
    // Covers the whole test, since the requests are not cleared anywhere in it.
    EXPECT_EQ(sent("GET", queryPath), 0u);
}

// The manual import widens the incoming range to the days typed and never narrows it.
TEST_F(DespatchPagesViewModelTest, TheImportOnlyWidensTheIncomingRange)
{
    DespatchFilterModel &filter = store().incomingDespatchFilterModel();
    // Each end is widened on its own: the earlier start and the later end win. Held 10 to 20
    // February with 1 to 28 typed gives 1 to 28 February; held 20 January to 10 March stays as it
    // is. An end that is not held takes the typed day.
    const struct
    {
        const char *name;
        std::optional<QDate> heldStart;
        std::optional<QDate> heldEnd;
        const char *start;
        const char *end;
        QDate startDay;
        QDate endDay;
    } cases[] = {
        {"no range yet", std::nullopt, std::nullopt, "2026-02-01", "2026-02-28", QDate(2026, 2, 1),
         QDate(2026, 2, 28)},
        {"a narrower range", QDate(2026, 2, 10), QDate(2026, 2, 20), "2026-02-01", "2026-02-28",
         QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {"a wider range", QDate(2026, 1, 20), QDate(2026, 3, 10), "2026-02-01", "2026-02-28",
         QDate(2026, 1, 20), QDate(2026, 3, 10)},
    };
    for (const auto &c : cases) {
        store().setIncomingDespatchDateFilter(DateRangeFilterType::other);
        // Both ends are set anew for each case, because the import before it has changed this same
        // model.
        filter.startDate
            = c.heldStart ? std::optional(QDateTime(*c.heldStart, QTime(0, 0))) : std::nullopt;
        filter.endDate
            = c.heldEnd ? std::optional(QDateTime(*c.heldEnd, QTime(0, 0))) : std::nullopt;
        modals().showSheet(someSheet);
        backend.clearRequests();
        pages().importFromProvider(c.start, c.end);
        // Checked straight after the call, without a wait: the import closes its sheet at once,
        // unlike the filter, which keeps it open until the load succeeds.
        EXPECT_EQ(modals().count(), 0) << c.name;
        // The wait is for the list being read again; the import request is counted after that.
        waitForRequests("GET", queryPath, 1);
        EXPECT_EQ(filter.startDate->date(), c.startDay) << c.name;
        EXPECT_EQ(filter.endDate->date(), c.endDay) << c.name;
        EXPECT_EQ(store().incomingDespatchDateFilter(), DateRangeFilterType::other);
        EXPECT_EQ(sent("GET", importPath), 1u) << c.name;
    }
}

// A blank reason sends nothing and says the field is required; a reason goes as typed.
TEST_F(DespatchPagesViewModelTest, ARejectionNeedsAReason)
{
    const QString advicePath = QStringLiteral("/api/app/incoming-despatch/send-receipt-advice");
    backend.onJson("POST", advicePath, test::okJson);
    // The row read again after the advice.
    backend.onJson("GET", "/api/app/despatch-query/d1/despatch-by-id",
                   R"({"status":{"success":true},"data":{"id":"d1"}})");
    // Whitespace alone counts as blank, line breaks and tabs included.
    for (const char *blank : {"", "   ", "\n\t"}) {
        pages().reject("d1", blank);
        EXPECT_EQ(message(), "T:required_fields_error") << blank;
        // Closes the message so that the next blank has to raise its own and cannot pass on the
        // one before.
        snackbars().closeAll();
    }
    EXPECT_EQ(sent("POST", advicePath), 0u);

    pages().reject("d1", "  Eksik teslim ");
    waitForRequests("POST", advicePath, 1);
    const QJsonObject body = QJsonDocument::fromJson(only("POST", advicePath).body).object();
    // The spaces around the reason are kept: trimming decides only whether it is blank, not what
    // is sent.
    EXPECT_EQ(body.value("rejectReason").toString(), "  Eksik teslim ");
    // The default is true so that a body without the field fails too; with a default of false a
    // missing value would look like a rejection.
    EXPECT_EQ(body.value("isAccepted").toBool(true), false);
    EXPECT_EQ(body.value("despatchId").toString(), "d1");

    // The blank cases' messages were closed, so any message now belongs to the rejection that was
    // sent.
    ASSERT_TRUE(test::waitUntil([&] { return !message().isEmpty(); })) << "the first one ended";
    // And so has the reload after it.
    ASSERT_TRUE(test::waitUntilSettled(std::chrono::seconds(10)));

    // Apply tapped again before the answer sends one receipt advice.
    backend.clearRequests();
    FakeBackend::Reply slow = FakeBackend::json(test::okJson);
    // The delay keeps the first advice unanswered while the second tap arrives. With an instant
    // answer the two could run one after the other and the guard would not be tested.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("POST", advicePath, slow);
    // Without this the wait below would end at once on the message of the rejection before.
    snackbars().closeAll();
    pages().reject("d1", "Eksik");
    pages().reject("d1", "Eksik");
    ASSERT_TRUE(test::waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(sent("POST", advicePath), 1u);
}

// Deleting asks first: declined, nothing is sent; confirmed, the draft is deleted.
TEST_F(DespatchPagesViewModelTest, DeletingADraftAsksFirst)
{
    // The same entry name leads to a different path for each list, so the flag passed to runEntry
    // decides which one is called.
    const struct
    {
        bool outgoing;
        const char *path;
        int direction;
    } cases[] = {
        {true, "/api/app/outgoing-despatch/d0/draft-despatch", 20},
        {false, "/api/app/incoming-despatch/d0/draft-despatch", 10},
    };
    for (const auto &c : cases) {
        backend.onJson("GET", queryPath,
                       test::pagedJson(despatchesNamed(0, 1, c.direction, 10), 1));
        test::awaitTask(c.outgoing ? store().getOutgoingDespatches()
                                   : store().getIncomingDespatches());
        backend.onJson("DELETE", c.path, test::okJson);
        backend.clearRequests();

        pages().runEntry(c.outgoing, "delete", "d0");
        // The question appears some time after runEntry returns, so it is waited for before it is
        // used.
        ASSERT_TRUE(test::waitUntil([&] { return topDialog() != nullptr; })) << c.path;
        EXPECT_EQ(topDialog()->titleKey(), "are_you_sure");
        topDialog()->cancel();
        // Runs its full 100 ms, so that a deletion sent in spite of the refusal would be recorded
        // before the count.
        test::waitUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(sent("DELETE", c.path), 0u) << "declined";

        // The same row is asked about again, which also shows that declining leaves it where it
        // can still be deleted.
        pages().runEntry(c.outgoing, "delete", "d0");
        ASSERT_TRUE(test::waitUntil([&] { return topDialog() != nullptr; }));
        topDialog()->confirm();
        waitForRequests("DELETE", c.path, 1);
        EXPECT_EQ(sent("DELETE", c.path), 1u);
        modals().closeAll();
        // The reload after the deletion has answered.
        ASSERT_TRUE(test::waitUntilSettled(std::chrono::seconds(10)));
    }
}

// The success page leads to the list of the saved despatch's direction, with its row's sheet
// over it when the actions are asked for; the list is loaded again on the way.
TEST_F(DespatchPagesViewModelTest, TheSuccessPageLeadsToItsDirectionsList)
{
    // With no despatch selected there is no row to show, so no sheet opens even when the actions
    // are asked for. The two ways out then differ: back leads to the outgoing list, the actions to
    // the incoming one.
    const struct
    {
        const char *name;
        std::optional<api::DespatchDirection> direction;
        bool actions;
        QString route;
        int sheets;
    } cases[] = {
        {"an outgoing despatch, back", api::DespatchDirection::Outgoing, false, outgoingRoute, 0},
        {"an outgoing despatch, actions", api::DespatchDirection::Outgoing, true, outgoingRoute, 1},
        {"an incoming despatch, back", api::DespatchDirection::Incoming, false, incomingRoute, 0},
        {"an incoming despatch, actions", api::DespatchDirection::Incoming, true, incomingRoute, 1},
        {"no despatch, back", std::nullopt, false, outgoingRoute, 0},
        {"no despatch, actions", std::nullopt, true, incomingRoute, 0},
    };
    for (const auto &c : cases) {
        store().setSelectedDespatch(c.direction
                                        ? std::optional(api::DespatchDtoBuilder()
                                                            .setId("d5")
                                                            .setDirection(c.direction)
                                                            .setStatus(api::DespatchStatuses::Draft)
                                                            .build())
                                        : std::nullopt);
        // An empty optional compares unequal to Incoming, so the cases without a despatch expect
        // false here.
        EXPECT_EQ(pages().successIsIncoming(), c.direction == api::DespatchDirection::Incoming);
        backend.clearRequests();
        pages().leaveSuccess(c.actions);
        EXPECT_EQ(navigator().currentRoute(), c.route) << c.name;
        EXPECT_EQ(navigator().canPop(), true) << c.name << ": home stays under the list";
        // Counted before the wait for the list's query, so the sheet has to open at once, for the
        // selected despatch d5, and not after the list has arrived.
        EXPECT_EQ(modals().count(), c.sheets) << c.name;
        waitForRequests("GET", queryPath, 1);
        // Ties the route to the request: the outgoing page must query direction 20 and the
        // incoming page 10.
        const QString direction = c.route == outgoingRoute ? "Direction=20" : "Direction=10";
        EXPECT_TRUE(query(only("GET", queryPath)).contains(direction)) << c.name;
        modals().closeAll();
    }
}

// A list opens only once its first page has loaded.
TEST_F(DespatchPagesViewModelTest, AListOpensAfterItsFirstPage)
{
    backend.onJson("GET", queryPath, test::refusedJson, 400);
    EXPECT_TRUE(failureOf(pages().openOutgoingList()));
    EXPECT_EQ(navigator().currentRoute(), "/home");
    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 1), 1));
    test::awaitTask(pages().openOutgoingList());
    EXPECT_EQ(navigator().currentRoute(), outgoingRoute);
    test::awaitTask(pages().openIncomingList());
    EXPECT_EQ(navigator().currentRoute(), incomingRoute);
    // The requests are not cleared in this test, so the one import stands against three openings:
    // neither opening of the outgoing list, refused or loaded, sends any.
    EXPECT_EQ(sent("GET", importPath), 1u) << "the incoming list imports first";
}

// The details sheet: its refresh only where the provider can be asked, its audit rows only
// those with a value, redrawn when the brief is loaded again.
TEST_F(DespatchPagesViewModelTest, TheDetailsSheetFollowsTheBrief)
{
    using S = api::DespatchStatuses;
    using Sc = api::DespatchScenarios;
    const struct
    {
        S status;
        Sc scenario;
        bool refresh;
    } cases[] = {
        {S::Sent, Sc::Temel, true},      {S::WaitingConfirmation, Sc::Hks, true},
        {S::Saved, Sc::Temel, false},    {S::Draft, Sc::Temel, false},
        {S::Accepted, Sc::Paper, false},
    };
    for (const auto &c : cases) {
        DespatchDetailsModel model(store(), messages(),
                                   api::DespatchDtoBuilder()
                                       .setId("d1")
                                       .setStatus(c.status)
                                       .setScenario(c.scenario)
                                       .build());
        EXPECT_EQ(model.showRefresh(), c.refresh) << despatchStatusKey(c.status).toStdString();
        EXPECT_EQ(model.statusTone(), despatchStatusTone(c.status));
    }

    // Built before the brief is loaded, so the rows checked below can only come from the model
    // following the store.
    DespatchDetailsModel model(store(), messages(), api::DespatchDtoBuilder().setId("d1").build());
    EXPECT_TRUE(model.rows().isEmpty()) << "no brief yet";
    // Holds a creation time and a creator but nothing on later changes, which is why two audit
    // rows are expected and not more.
    backend.onJson(
        "GET", "/api/app/despatch-query/d1/despatch-brief",
        R"({"status":{"success":true},"data":{"createdOn":"2026-03-05T09:30:00Z",)"
        R"("createdByName":"Ayşe Demir","integratorStatusDescription":"Kabul edildi"}})");
    // The spy has to be in place before the load, because it records only the signals sent after
    // it was made.
    QSignalSpy redrawn(&model, &DespatchDetailsModel::changed);
    test::awaitTask(store().getDespatchBriefs(std::string("d1")));
    // At least one, because a load may announce more than one change; what matters is that the
    // sheet is told.
    EXPECT_GE(redrawn.count(), 1);
    QStringList labels;
    for (const QVariant &row : model.rows())
        labels << row.toMap().value("labelKey").toString();
    EXPECT_EQ(labels, QStringList({"created_on", "created_by"})) << "the changes never came";
    EXPECT_EQ(model.rows()[1].toMap().value("value").toString(), "Ayşe Demir");
    EXPECT_EQ(model.description(), "Kabul edildi");
}

// Signing from a row's sheet saves the draft, then asks whether to send it; signing an incoming
// one asks nothing.
TEST_F(DespatchPagesViewModelTest, SigningFromTheSheetAsksToSendOnlyAnOutgoingDespatch)
{
    const struct
    {
        bool outgoing;
        const char *savePath;
        int direction;
        bool asks;
    } cases[] = {
        {true, "/api/app/outgoing-despatch/save", 20, true},
        {false, "/api/app/incoming-despatch/save", 10, false},
    };
    // Set once for both cases, since the row is read again by the same path whichever list it
    // belongs to.
    backend.onJson("GET", "/api/app/despatch-query/d0/despatch-by-id",
                   R"({"status":{"success":true},"data":{"id":"d0","status":20}})");
    for (const auto &c : cases) {
        backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 1, c.direction), 1));
        test::awaitTask(c.outgoing ? store().getOutgoingDespatches()
                                   : store().getIncomingDespatches());
        backend.onJson("POST", c.savePath, test::okJson);
        backend.clearRequests();
        pages().runEntry(c.outgoing, "sign", "d0");
        // The row is read again after the save, so by the time this request is seen the save has
        // been recorded too.
        waitForRequests("GET", "/api/app/despatch-query/d0/despatch-by-id", 1);
        EXPECT_EQ(sent("POST", c.savePath), 1u) << c.savePath;
        if (c.asks) {
            ASSERT_TRUE(test::waitUntil([&] { return topDialog() != nullptr; })) << c.savePath;
            EXPECT_EQ(topDialog()->titleKey(), "despatch_will_be_send_to_provider");
        } else {
            // The wait above ends with a pause of 50 ms, which gives a question time to appear
            // before its absence is checked.
            EXPECT_EQ(topDialog(), nullptr) << c.savePath;
        }
        modals().closeAll();
    }
}

// The incoming row's edit opens its draft in the incoming form, the draft's references and
// plates read for it.
TEST_F(DespatchPagesViewModelTest, TheIncomingEditOpensTheDraftInTheIncomingForm)
{
    const QString formRoute = QStringLiteral("/incoming-despatch-form-screen");
    // The form's route is added to the usual ones, since the entry has to be able to navigate to
    // it.
    navigator().setRoutes(
        {{"/home", {}}, {outgoingRoute, {}}, {incomingRoute, {}}, {formRoute, {}}}, {"/error", {}});
    stubFormLoads();
    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 1, 10, 10), 1));
    test::awaitTask(store().getIncomingDespatches());
    backend.clearRequests();
    pages().runEntry(false, "edit", "d0");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == formRoute; }))
        << message().toStdString();
    // The form's view model comes from the same locator the pages use, so this is the state the
    // opened form would show.
    const auto &selected = locator.get<IncomingDespatchViewModel>().selectedDespatch();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->id(), std::string("d0"));
    // The draft is noted in the store as well as in the form's view model, and the two must name
    // the same despatch.
    EXPECT_EQ(store().incomingDespatchDraftId(), std::string("d0"));
    EXPECT_EQ(sent("GET", "/api/app/despatch-doc-ref"), 1u);
    EXPECT_EQ(sent("GET", "/api/app/despatch-transport-equipment"), 1u);
}

// The incoming row's rematch closes the sheet, loads what the despatch's items may be matched
// with, and opens the rematch page.
TEST_F(DespatchPagesViewModelTest, TheRematchEntryOpensTheRematchPage)
{
    const QString rematchRoute = QStringLiteral("/despatch_stock-rematch");
    navigator().setRoutes(
        {{"/home", {}}, {outgoingRoute, {}}, {incomingRoute, {}}, {rematchRoute, {}}},
        {"/error", {}});
    backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 1, 10, 40), 1));
    backend.onJson("GET", "/api/app/despatch-query/d0/despatch-items",
                   R"({"status":{"success":true},"data":[{"id":"l1","name":"Un"}]})");
    // The answer refers to the item by the id l1 given above, so the despatch's single item is
    // also the single one that can be matched again.
    backend.onJson("GET", "/api/app/stock-match/despatch-items-for-rematch",
                   R"({"status":{"success":true},"data":[{"despatchItemId":"l1","name":"Un"}]})");
    test::awaitTask(store().getIncomingDespatches());
    backend.clearRequests();
    pages().runEntry(false, "rematch", "d0");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == rematchRoute; }))
        << message().toStdString();
    const auto &match = locator.get<IncomingDespatchMatchViewModel>();
    EXPECT_EQ(match.rematchableCount(), 1);
    EXPECT_EQ(match.itemDetailRows().size(), 1);
    EXPECT_EQ(match.rematchDespatchRow().value("id"), "d0");
}

// A sign or send the backend took, whose row read fails after it: the row shows what the backend
// did, so its sheet no longer offers the same step, and a second tap sends nothing.
TEST_F(DespatchPagesViewModelTest, ASignedOrSentRowShowsItWhenItsReadFails)
{
    const QString rowRead = QStringLiteral("/api/app/despatch-query/d0/despatch-by-id");
    // The steps start from different rows: signing from status 10, sending from 21. The row read
    // is refused in both, so the status shown afterwards has to come from the step itself.
    const struct
    {
        const char *action;
        const char *path;
        int status;
        api::DespatchStatuses shown;
    } cases[] = {
        {"sign", "/api/app/outgoing-despatch/save", 10, api::DespatchStatuses::Saved},
        {"send", "/api/app/outgoing-despatch/send-to-provider", 21, api::DespatchStatuses::Sent},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        backend.onJson("GET", queryPath, test::pagedJson(despatchesNamed(0, 1, 20, c.status), 1));
        test::awaitTask(store().getOutgoingDespatches());
        backend.onJson("POST", c.path, test::okJson);
        backend.failAnswer("GET", rowRead, 1, FakeBackend::refused());
        backend.clearRequests();
        // Both cases end on the same message, so one left over from the first would end the
        // second's wait before its step had run.
        snackbars().closeAll();
        modals().closeAll();
        // Opens the row's real sheet, so that its closing can be checked after the step.
        pages().openActions(true, "d0");
        ASSERT_EQ(modals().count(), 1);

        pages().runEntry(true, c.action, "d0");
        ASSERT_TRUE(test::waitUntil([&] { return message() == "Okunamadı"; }))
            << message().toStdString();
        // Stops the test before the first row is read from an empty list.
        ASSERT_EQ(store().outgoingDespatches().size(), 1);
        EXPECT_EQ(store().outgoingDespatches()[0].status(), c.shown);
        // Either nothing is left open or exactly one thing is, and that one is a dialog; a row
        // sheet left under the question would make the count 2.
        EXPECT_TRUE(modals().count() == 0 || (topDialog() && modals().count() == 1))
            << "the row's sheet closed (a sign leaves the send question)";
        modals().closeAll();

        pages().runEntry(true, c.action, "d0");
        test::spinFor(std::chrono::milliseconds(100));
        // The requests were cleared before the first tap, so the single POST covers both taps.
        EXPECT_EQ(sent("POST", c.path), 1u) << "the step is done; tapped again it sends nothing";
    }
}
