/*
 * Runs the notifications view model against a fake backend and checks what it lists, groups,
 * counts and sends. A load goes out as a GET whose rows feed the whole list, the unread list and
 * count, the bell's badge and the models by day, week and month; a mark goes out as a POST and,
 * once accepted, sets off another load. The backend's recorded requests and the message shown
 * outlast a single step, so tests with several steps clear them wherever a later check must see
 * one step alone. The grouping rules are tested apart, with a fixed time and no backend.
 */
#include "features/home/NotificationsViewModel.h"
#include "tests/features/home/HomeFixture.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/format/DateHelpers.h"

#include <functional>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class NotificationsViewModelTest : public test::HomeFixture
{
};

// Builds a row with just the fields these tests read. Without a creation time the field stays
// unset, which is how the undated case is made; a row is unread unless told otherwise.
api::AppNotificationDto notification(const char *id, std::optional<QDateTime> created,
                                     std::optional<bool> isRead = false)
{
    api::AppNotificationDtoBuilder builder;
    builder.setId(id).setTitle("t").setIsRead(isRead);
    if (created) {
        // The factory takes microseconds and QDateTime counts milliseconds, hence the factor: 1500
        // ms becomes 1500000. The milliseconds survive, which the case half a second before
        // midnight needs.
        builder.setCreationTime(
            api::DateTime::fromMicrosecondsSinceEpoch(created->toMSecsSinceEpoch() * 1000, true));
    }
    return builder.build();
}

// Keeps the order of the list, so comparing the result checks order as well as content. A row
// without an id shows as "?" instead of dropping out.
QStringList idsOf(const NotificationList &list)
{
    QStringList ids;
    for (const auto &entry : list)
        ids << QString::fromStdString(entry.id().value_or("?"));
    return ids;
}

// The time is in the machine's own zone, so the midnights in the cases are local midnights
// wherever the test runs.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

} // namespace

// Each case places one row against a fixed now and names the single group expected. The starts of
// the ranges are exclusive: midnight today is not "today" but falls through to the week, and
// midnight on a Monday, being the start of the week too, falls through to the month.
TEST(NotificationGroups, FollowTheDayTheWeekAndTheRollingMonth)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        QDateTime created;
        const char *group; // "today", "week", "month" or "none"
    };
    // 17 Dec 2026 is a Thursday; 14 Dec the Monday of its week.
    const QDateTime thursday = local(2026, 12, 17, 10);
    const QDateTime monday = local(2026, 12, 14, 10);
    // The month reaches back to the same day number one month earlier, and a day that month lacks
    // runs over into the next. From 31 March 2026 that is 31 February, three days past the 28th,
    // so 3 March; in 2028 February has 29 days, so it is 2 March. A row half a second before
    // midnight is already past the end of today and counts for the week, as does a date later in
    // the same week.
    const Case cases[] = {
        {"earlier today", thursday, local(2026, 12, 17, 8), "today"},
        {"exactly midnight today", thursday, local(2026, 12, 17), "week"},
        {"midnight on Monday", monday, local(2026, 12, 14), "month"},
        {"the last half second of today", thursday, local(2026, 12, 17, 23, 59, 59, 500), "week"},
        {"a later date", thursday, local(2026, 12, 20, 9), "week"},
        {"Monday this week", thursday, local(2026, 12, 14, 9), "week"},
        {"last week", thursday, local(2026, 12, 10, 9), "month"},
        {"just inside the month window", thursday, local(2026, 11, 17, 0, 0, 1), "month"},
        {"on the month window's start", thursday, local(2026, 11, 17), "none"},
        {"31 March looks back to 3 March", local(2026, 3, 31, 12), local(2026, 3, 3, 0, 0, 1),
         "month"},
        {"31 March: 2 March is outside", local(2026, 3, 31, 12), local(2026, 3, 2, 12), "none"},
        {"31 March of a leap year looks back to 2 March", local(2028, 3, 31, 12),
         local(2028, 3, 2, 0, 0, 1), "month"},
        {"1 January looks back to 1 December", local(2027, 1, 1, 12), local(2026, 12, 1, 9),
         "month"},
    };
    for (const auto &c : cases) {
        const auto groups = NotificationsViewModel::groupsAt({notification("n", c.created)}, c.now);
        // Takes the first group that holds the row, in the order today, week, month. A row put
        // into two groups would be reported under the earlier one only.
        const char *found = !groups.today.empty() ? "today"
            : !groups.thisWeek.empty()            ? "week"
            : !groups.thisMonth.empty()           ? "month"
                                                  : "none";
        EXPECT_STREQ(found, c.group) << c.name;
    }
    // A row without a creation time belongs to no group.
    const auto undated
        = NotificationsViewModel::groupsAt({notification("n", std::nullopt)}, thursday);
    EXPECT_TRUE(undated.today.empty() && undated.thisWeek.empty() && undated.thisMonth.empty());
}

TEST_F(NotificationsViewModelTest, LoadsTheListInTheBackendsOrderAndCountsTheUnread)
{
    // The load is given no time to group by, unlike groupsAt, so the rows are dated relative to
    // the real clock.
    const QDateTime now = QDateTime::currentDateTime();
    const auto at = [](const QDateTime &time) {
        return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
    };
    // One minute past the start of today, because a row exactly on the start would count for the
    // week.
    const std::string today = at(dateRangeStartDate(DateRangeFilterType::today, now).addSecs(60));
    // Sixty days is further back than a rolling month can reach, so this row is listed but lands
    // in no group.
    const std::string old = at(now.addDays(-60));
    // Three rows, each with its own purpose: a is unread and from today, b has a null isRead, no
    // date and a key the type does not know, c is read and old. The unread list is therefore a and
    // b, while only a reaches a dated model.
    backend.onJson(
        "GET", notificationsPath,
        QByteArray::fromStdString(R"({"status":{"success":true},"data":[)"
                                  R"({"id":"a","title":"Bugün","isRead":false,"creationTime":")"
                                  + today
                                  + R"("},)"
                                    R"({"id":"b","isRead":null,"unknownKey":1},)"
                                    R"({"id":"c","isRead":true,"creationTime":")"
                                  + old + R"("}]})"));
    test::awaitTask(notifications().getNotifications());

    ASSERT_EQ(backend.requestsTo("GET", notificationsPath).size(), 1u);
    EXPECT_EQ(idsOf(notifications().notifications()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(idsOf(notifications().unreadNotifications()), QStringList({"a", "b"}))
        << "an absent isRead counts as unread";
    EXPECT_EQ(notifications().unreadNotificationCount(), 2);
    EXPECT_EQ(locator.get<TopBarSources>().unreadNotificationCount(), 2) << "the bell's badge";
    EXPECT_EQ(notifications().todaysModel()->count(), 1);
    EXPECT_EQ(notifications().todaysModel()->get(0).value("title").toString(), "Bugün");
    EXPECT_EQ(notifications().thisWeeksModel()->count(), 0);
    EXPECT_EQ(notifications().thisMonthsModel()->count(), 0);
    EXPECT_FALSE(notifications().isEmpty());
}

// A good load first puts row a in the list, so that each failure after it has something to keep.
TEST_F(NotificationsViewModelTest, AFailedLoadTriesThreeTimesShowsEachAndKeepsTheList)
{
    backend.onJson("GET", notificationsPath,
                   R"({"status":{"success":true},"data":[{"id":"a","isRead":false}]})");
    test::awaitTask(notifications().getNotifications());
    struct Case
    {
        const char *name;
        test::FakeBackend::Reply reply;
    };
    // Three ways to fail: an error status, a 200 whose isRead is text where a boolean belongs, and
    // a body broken off midway. Each is tried three times like the others.
    const Case cases[] = {
        {"refused", test::FakeBackend::json(R"({"error":{"message":"Sunucu meşgul"}})", 503)},
        {"malformed", test::FakeBackend::json(R"({"data":[{"id":"a","isRead":"yes"}]})")},
        {"cut half way", test::FakeBackend::faulty(test::FakeBackend::Fault::DropMidBody)},
    };
    for (const auto &c : cases) {
        // Cleared for each case, so the count of three below is that case's tries alone.
        backend.clearRequests();
        backend.on("GET", notificationsPath, c.reply);
        messages().reset();
        const auto failure = failureOf(notifications().getNotifications());
        ASSERT_TRUE(failure) << c.name;
        EXPECT_TRUE(failure->startsWith("Request Failed after 3 attempts!\n")) << c.name;
        EXPECT_EQ(backend.requestsTo("GET", notificationsPath).size(), 3u) << c.name;
        EXPECT_EQ(messages().type(), MessageType::Error) << c.name;
        EXPECT_FALSE(messages().message().isEmpty()) << c.name;
        EXPECT_EQ(idsOf(notifications().notifications()), QStringList({"a"})) << c.name;
    }
}

// What the page may say of an empty list: nothing before a read has answered, "none" once one
// has, that it could not be read after a read failed on every try (the rows held stay), until a
// read answers again. A list forgotten for the next company starts over, and a read begun before
// answers nothing into it, neither rows nor its failure.
TEST_F(NotificationsViewModelTest, AnEmptyListIsNoneOnlyOnceAReadHasAnsweredAndAFailureIsTold)
{
    enum class Step { Answer, Fail, Forget, ForgetWhileTheReadWaits };
    struct Case
    {
        const char *name;
        Step step;
        const char *rows; // the notifications' ids the answer holds
        bool answered;
        bool readFailed;
        QStringList listed;
    };
    // The cases run in order on one view model, and each starts from what the one before left:
    // "the row held" needs the a loaded just before it. Reordering them changes what they test. A
    // failure also takes back an earlier answered, even while the old row stays listed.
    const Case cases[] = {
        {"before any read", Step::Forget, "", false, false, {}},
        {"a read failing on every try", Step::Fail, "", false, true, {}},
        {"a read answering none", Step::Answer, "", true, false, {}},
        {"a read answering one", Step::Answer, "a", true, false, {"a"}},
        {"a read failing again, the row held", Step::Fail, "", false, true, {"a"}},
        {"forgotten for the next company", Step::Forget, "", false, false, {}},
        {"forgotten while a read waits, which then answers",
         Step::ForgetWhileTheReadWaits,
         "b",
         false,
         false,
         {}},
        {"a read answering after that", Step::Answer, "c", true, false, {"c"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The failure set by a Fail step stands for every try, so it has to be lifted before a
        // later step can be answered.
        backend.clearFailures();
        // An empty rows string gives "data":[], and "a" gives one unread row with that id.
        const QByteArray answer = QByteArray(R"({"status":{"success":true},"data":[)")
            + (*c.rows ? QByteArray(R"({"id":")") + c.rows + R"(","isRead":false})" : "") + "]}";
        backend.onJson("GET", notificationsPath, answer);
        switch (c.step) {
        case Step::Answer:
            test::awaitTask(notifications().getNotifications());
            break;
        case Step::Fail:
            backend.failAnswer("GET", notificationsPath, 1, test::FakeBackend::refused(), true);
            EXPECT_TRUE(failureOf(notifications().getNotifications()));
            break;
        case Step::Forget:
            notifications().forget();
            break;
        case Step::ForgetWhileTheReadWaits: {
            test::FakeBackend::Reply held = test::FakeBackend::json(answer);
            // The backend keeps this request open until answerHeld releases it, which leaves room
            // to forget the list in between.
            held.noAnswer = true;
            backend.on("GET", notificationsPath, held);
            backend.clearRequests();
            // The task is kept, not awaited, since it cannot finish before the held answer is
            // released below.
            auto read = notifications().getNotifications();
            // The request must have arrived before the list is forgotten; otherwise the forgetting
            // would come before the read and there might be nothing held to answer.
            ASSERT_TRUE(test::waitUntil(
                [&] { return !backend.requestsTo("GET", notificationsPath).empty(); }));
            notifications().forget();
            // The count of 1 shows that the old read really got its answer. Row b must still stay
            // out of the list, and answered must stay false.
            EXPECT_EQ(backend.answerHeld("GET", notificationsPath, test::FakeBackend::json(answer)),
                      1u);
            test::awaitTask(std::move(read));
            break;
        }
        }
        EXPECT_EQ(notifications().answered(), c.answered);
        EXPECT_EQ(notifications().readFailed(), c.readFailed);
        EXPECT_EQ(idsOf(notifications().notifications()), c.listed);
    }
}

// The id holds a question mark on purpose: put into the address as it is, it would cut the path at
// x and turn y into a query.
TEST_F(NotificationsViewModelTest, MarkingOneReadPostsItsIdThenReloads)
{
    backend.onJson("GET", notificationsPath,
                   R"({"status":{"success":true},"data":[{"id":"x?y","isRead":false}]})");
    backend.onJson("POST", "/api/app/app-notification/mark-notification-as-read/*",
                   R"({"status":{"success":true}})");
    test::awaitTask(notifications().markAsRead(std::string("x?y")));
    // Gathers every POST to either mark by prefix, so one sent to a wrong or shortened path is
    // still found and compared below.
    std::vector<test::FakeBackend::Request> posts;
    for (const auto &request : backend.requests()) {
        if (request.method == "POST" && request.path.startsWith("/api/app/app-notification/mark-"))
            posts.push_back(request);
    }
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path.toStdString(),
              "/api/app/app-notification/mark-notification-as-read/x?y")
        << "the id stays one path segment";
    EXPECT_TRUE(posts[0].query.isEmpty()) << "a question mark in the id starts no query";
    EXPECT_TRUE(posts[0].body.isEmpty());
    // The mark's task may end before the reload has, so the list is waited for instead of being
    // checked at once.
    EXPECT_TRUE(test::waitUntil([&] { return notifications().notifications().size() == 1; }))
        << "the list reloads behind";

    backend.clearRequests();
    test::awaitTask(notifications().markAsRead(std::nullopt));
    EXPECT_TRUE(backend.requests().empty()) << "without an id nothing is sent or reloaded";
}

// One mark is answered three ways in turn: a 403, a 200 that refuses, and a success. The requests
// are not cleared in between, so each check for no reload covers everything sent so far, and the
// GET awaited at the end is the first one.
TEST_F(NotificationsViewModelTest, AFailedOrRefusedMarkShowsItsTextAndDoesNotReload)
{
    backend.onJson("POST", "/api/app/app-notification/mark-all-notifications-as-read",
                   R"({"error":{"message":"Yetkiniz yok"}})", 403);
    messages().reset();
    EXPECT_TRUE(failureOf(notifications().markAllAsRead()));
    EXPECT_EQ(messages().message(), "Yetkiniz yok");
    // A load is tried three times, but a refused mark is posted once.
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/app-notification/mark-all-notifications-as-read")
                  .size(),
              1u)
        << "no retry";
    EXPECT_TRUE(backend.requestsTo("GET", notificationsPath).empty());

    // A 200 whose envelope refuses is a refusal too: said, and nothing reloads.
    backend.onJson("POST", "/api/app/app-notification/mark-all-notifications-as-read",
                   R"({"status":{"success":false,"message":"Okunamadı işaretlenemedi"}})");
    // A reload started by mistake would get a good answer here, so only the check on the requests
    // can reveal it.
    backend.onJson("GET", notificationsPath, R"({"status":{"success":true}})");
    messages().reset();
    EXPECT_TRUE(failureOf(notifications().markAllAsRead()));
    EXPECT_EQ(messages().message(), "Okunamadı işaretlenemedi");
    EXPECT_TRUE(backend.requestsTo("GET", notificationsPath).empty());

    backend.onJson("POST", "/api/app/app-notification/mark-all-notifications-as-read",
                   R"({"status":{"success":true}})");
    test::awaitTask(notifications().markAllAsRead());
    EXPECT_TRUE(test::waitUntil([&] {
        return !backend.requestsTo("GET", notificationsPath).empty();
    })) << "a success reloads the list";
}

namespace {

// The two marks: of n1 alone, and of every notification.
struct Mark
{
    const char *name;
    QString path;
    // Calls the form that returns no task, so a test can only wait for what it causes: requests,
    // messages and changed rows.
    std::function<void(NotificationsViewModel &)> tap;
    QStringList readAfter; // the ids that read as read once the mark is taken
};

std::vector<Mark> marks()
{
    return {
        {"one",
         "/api/app/app-notification/mark-notification-as-read/n1",
         [](NotificationsViewModel &vm) { vm.markRead(QStringLiteral("n1")); },
         {"n1"}},
        {"all",
         "/api/app/app-notification/mark-all-notifications-as-read",
         [](NotificationsViewModel &vm) { vm.markAllRead(); },
         {"n1", "n2"}},
    };
}

// Two unread notifications, n1 and n2.
void showTwoUnread(NotificationsViewModel &vm)
{
    // Sets the rows directly, without a GET, so the requests counted later come from the mark.
    // Both are dated now, which puts them in today's model, and each call replaces rows that an
    // earlier pass had marked.
    vm.setNotifications({notification("n1", QDateTime::currentDateTime()),
                         notification("n2", QDateTime::currentDateTime())});
}

QStringList readIds(const NotificationsViewModel &vm)
{
    QStringList ids;
    // An absent isRead does not equal true, so such a row counts as unread here too.
    for (const auto &entry : vm.notifications())
        if (entry.isRead() == true)
            ids << QString::fromStdString(entry.id().value_or("?"));
    return ids;
}

} // namespace

// Each mark with every try of the reload after it failing: two quick taps post once, the reload's
// own failure is what is shown, and the marked rows read as read, so the page offers no mark on
// them again.
TEST_F(NotificationsViewModelTest, AMarkTakenOnceStaysDoneWhenTheReloadAfterItFails)
{
    for (const auto &c : marks()) {
        showTwoUnread(notifications());
        auto slow = test::FakeBackend::json(R"({"status":{"success":true}})");
        // The delay keeps the first POST unanswered while the second tap comes in.
        slow.delay = std::chrono::milliseconds(150);
        backend.on("POST", c.path, slow);
        backend.failAnswer("GET", notificationsPath, 1,
                           test::FakeBackend::json(R"({"error":{"message":"Liste yok"}})", 403),
                           true);
        backend.clearRequests();
        messages().reset();
        c.tap(notifications());
        // This tap falls while the first mark is still under way and must send nothing, for the
        // same row or for all.
        c.tap(notifications());
        // The reload tries three times, and each try fails.
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", notificationsPath).size() == 3u; }, 10s))
            << c.name;
        ASSERT_TRUE(test::waitUntil([&] { return messages().message() == "Liste yok"; }))
            << c.name << ": the reload's failure is shown";
        EXPECT_EQ(messages().type(), MessageType::Error) << c.name;
        // Checked once the reload has failed, by which time a second POST from the other tap would
        // have been recorded.
        EXPECT_EQ(backend.requestsTo("POST", c.path).size(), 1u) << c.name;
        // No reload succeeded, so these rows can read as read only because the view model marked
        // them itself: n1 alone for the first mark, both for the second.
        EXPECT_EQ(readIds(notifications()), c.readAfter) << c.name;
        // The model behind the page must change as well as the list. Row 0 has to be n1, the one
        // row that both marks cover.
        EXPECT_EQ(notifications().todaysModel()->get(0).value("isRead").toBool(), true) << c.name;
        backend.clearFailures();
    }
}

// A 200 that is not the backend's answer marks nothing: the failure shows and every row stays
// unread, with no reload.
TEST_F(NotificationsViewModelTest, AMarkAnsweredByAnythingButTheBackendMarksNothing)
{
    for (const auto &c : marks()) {
        // Every mark meets every bad answer, and the two unread rows are put back before each
        // pair.
        for (const auto &bad : notWriteAnswers()) {
            showTwoUnread(notifications());
            backend.on("POST", c.path, bad.reply);
            backend.clearRequests();
            messages().reset();
            shownTexts.clear();
            // Uses the forms that return a task, since the failure itself is checked here.
            // Comparing through QLatin1String compares the text; two plain char pointers would
            // compare addresses.
            EXPECT_TRUE(failureOf(c.name == QLatin1String("one")
                                      ? notifications().markAsRead(std::string("n1"))
                                      : notifications().markAllAsRead()))
                << c.name << ", " << bad.name;
            EXPECT_EQ(messages().type(), MessageType::Error) << c.name << ", " << bad.name;
            EXPECT_FALSE(shownTexts.isEmpty()) << c.name << ", " << bad.name;
            EXPECT_TRUE(readIds(notifications()).isEmpty()) << c.name << ", " << bad.name;
            // The count must agree with the rows: with nothing marked, both n1 and n2 are still
            // unread.
            EXPECT_EQ(notifications().unreadNotificationCount(), 2) << c.name << ", " << bad.name;
            EXPECT_TRUE(backend.requestsTo("GET", notificationsPath).empty())
                << c.name << ", " << bad.name;
        }
    }
}
