/*
 * Runs withLoading on coroutine tasks of chosen length and reads the shared LoadingOverlay's
 * counters: running for calls in progress, depth for overlays up now, timesShown for the total so
 * far. The first fixture has no window and attaches a host by hand, while the second loads QML and
 * checks what the barrier does to taps and keys. Tests mostly start a coroutine, drop its task and
 * spin the event loop until a flag or counter written by the coroutine changes. The locals it
 * writes to are passed by reference, so they have to live until it ends.
 */
#include "shell/ShellFeature.h"
#include "shell/WithLoading.h"
#include "tests/ui_kit/KitQmlFixture.h"

#include <QElapsedTimer>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <functional>
#include <stdexcept>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

QCoro::Task<int> valueAfter(std::chrono::milliseconds delay, int value)
{
    // Suspends before there is a value, so the caller gets an unfinished task and the answer needs
    // a running event loop.
    co_await QCoro::sleepFor(delay);
    co_return value;
}

QCoro::Task<int> failureAfter(std::chrono::milliseconds delay)
{
    // The throw comes after the suspension, so it surfaces where the task is awaited and not at
    // the call that started it.
    co_await QCoro::sleepFor(delay);
    throw std::runtime_error("backend said no");
}

// The overlay's logic without a window: a host is announced by hand.
class WithLoadingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An overlay needs a host to show; WithoutAWindowNothingIsShownButTheDelayHolds takes it
        // away again and sees timesShown stay at 0.
        overlay.attachHost();
        connect();
    }
    // The connected lambda writes to maxDepth, and app is destroyed after that member. Cutting the
    // connection here keeps a depth change during the teardown from reaching it.
    void TearDown() override { QObject::disconnect(connection); }
    void connect()
    {
        // Keeps the peak, since a test that looks after its wait finds the depth back at 0 and
        // could not tell one overlay from two.
        connection = QObject::connect(&overlay, &LoadingOverlay::depthChanged,
                                      [this] { maxDepth = std::max(maxDepth, overlay.depth()); });
    }

    // Declared before overlay because members are initialised in order and overlay is fetched from
    // it.
    test::AppStateScope app {registerShellInfrastructure};
    LoadingOverlay &overlay = app.get<LoadingOverlay>();
    QMetaObject::Connection connection;
    int maxDepth = 0;
};

} // namespace

// Every answer waits for the delay, also that of a task that had already ended: a short task
// answers at the delay's mark without an overlay, a finished one no sooner either.
TEST_F(WithLoadingTest, EveryAnswerWaitsForTheDelayAndAShortTaskShowsNoOverlay)
{
    struct Case
    {
        const char *name;
        // A factory and not a task: a QCoro task starts running when it is called, so a ready-made
        // one would spend its 10 ms from the building of the table, not from its own case.
        std::function<QCoro::Task<int>()> task;
    };
    const Case cases[] = {
        {"a task that ends within the delay", [] { return valueAfter(10ms, 7); }},
        {"a task that had already ended", []() -> QCoro::Task<int> { co_return 7; }},
    };
    for (const auto &c : cases) {
        qint64 answeredAt = -1;
        QElapsedTimer clock;
        clock.start();
        // The lambda captures nothing, as the closure is a temporary that is gone after the first
        // suspension. The task moves into the coroutine's frame, and the two references point to
        // locals of this loop round.
        [](QCoro::Task<int> task, const QElapsedTimer &clock, qint64 &answeredAt) -> QCoro::Task<> {
            const int value = co_await withLoading(std::move(task));
            EXPECT_EQ(value, 7);
            answeredAt = clock.elapsed();
        }(c.task(), clock, answeredAt);
        EXPECT_EQ(answeredAt, -1) << c.name << ": answered at the call";
        // In the second case the inner task is already done here, yet the call counts as running
        // until its answer is handed on.
        EXPECT_EQ(overlay.running(), 1) << c.name;
        ASSERT_TRUE(test::waitUntil([&] { return answeredAt >= 0; })) << c.name;
        // When it came, which a busy machine can only make later.
        EXPECT_GE(answeredAt, 250) << c.name << ": answered before the delay";
        EXPECT_EQ(overlay.running(), 0) << c.name;
        EXPECT_EQ(overlay.timesShown(), 0) << c.name << ": no overlay for a task that had ended";
        EXPECT_EQ(overlay.depth(), 0) << c.name;
    }
}

TEST_F(WithLoadingTest, LongTaskShowsTheOverlayFromTheDelayUntilItEnds)
{
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    qint64 shownAt = -1;
    // Declared after the clock and shownAt, so it is destroyed first and ends the connection
    // before the variables the lambda captures go.
    QObject context;
    QObject::connect(&overlay, &LoadingOverlay::shownChanged, &context, [&] {
        // Leaves out the change back to hidden and keeps the time of the first showing.
        if (overlay.isShown() && shownAt < 0)
            shownAt = clock.elapsed();
    });
    [](LoadingOverlay &, bool &done) -> QCoro::Task<> {
        // 700 ms against a delay of about 250 ms leaves some 450 ms in which the overlay can be
        // seen.
        co_await withLoading(valueAfter(700ms, 1));
        done = true;
    }(overlay, done);
    EXPECT_FALSE(overlay.isShown()) << "shown at the call";
    ASSERT_TRUE(test::waitUntil([&] { return overlay.isShown(); }));
    // When it showed, which a busy machine can only make later.
    EXPECT_GE(shownAt, 250) << "not before 250 ms";
    EXPECT_EQ(overlay.depth(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_FALSE(overlay.isShown());
    EXPECT_EQ(overlay.depth(), 0);
}

TEST_F(WithLoadingTest, TasksStartedTogetherShareOneOverlayThatEndsWithTheFirst)
{
    int finished = 0;
    const auto run = [](std::chrono::milliseconds length, int &finished) -> QCoro::Task<> {
        co_await withLoading(valueAfter(length, 0));
        ++finished;
    };
    // The 600 ms task brings the overlay and takes it away when it ends. The 900 ms one then runs
    // on for about 300 ms with nothing shown, and timesShown stays at 1.
    run(600ms, finished);
    run(900ms, finished);
    ASSERT_TRUE(test::waitUntil([&] { return finished == 1; }));
    EXPECT_FALSE(overlay.isShown()) << "the overlay goes with the task that brought it";
    ASSERT_TRUE(test::waitUntil([&] { return finished == 2; }));
    EXPECT_EQ(overlay.timesShown(), 1);
    EXPECT_EQ(maxDepth, 1) << "the second timer finds depth 1 and adds nothing";
}

TEST_F(WithLoadingTest, EveryTaskCountsAsRunningFromItsStartToItsEndShownOrNot)
{
    int finished = 0;
    const auto run = [](QCoro::Task<int> task, int &finished) -> QCoro::Task<> {
        // The failure is caught here so that it reaches the increment below; otherwise finished
        // would stop at 2 and the last wait would run out.
        try {
            co_await withLoading(std::move(task));
        } catch (const std::runtime_error &) {
        }
        ++finished;
    };
    run(valueAfter(10ms, 0), finished);
    run(failureAfter(100ms), finished);
    run(valueAfter(600ms, 0), finished);
    EXPECT_EQ(overlay.running(), 3) << "counted before any overlay came up";
    EXPECT_EQ(overlay.depth(), 0);
    // The 10 ms and 100 ms tasks are through well before the 600 ms one, so exactly one is left
    // running.
    ASSERT_TRUE(test::waitUntil([&] { return finished == 2; }));
    EXPECT_EQ(overlay.running(), 1) << "a failed task ends too";
    ASSERT_TRUE(test::waitUntil([&] { return finished == 3; }));
    EXPECT_EQ(overlay.running(), 0);
}

TEST_F(WithLoadingTest, NestedCallAddsNoSecondOverlay)
{
    const auto outer = []() -> QCoro::Task<int> {
        // Sleeps past the outer delay, so the outer overlay is up when the inner call starts at
        // 300 ms. The inner task lasts until about 700 ms and its own delay ends near 550 ms,
        // where it finds depth 1 and adds nothing.
        co_await QCoro::sleepFor(300ms);
        co_return co_await withLoading(valueAfter(400ms, 5));
    };
    EXPECT_EQ(test::awaitTask(withLoading(outer())), 5);
    EXPECT_EQ(overlay.timesShown(), 1);
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(WithLoadingTest, FailureLeavesNoOverlayAndReachesTheCaller)
{
    try {
        // 500 ms is longer than the delay, so the failure arrives while the overlay is up and has
        // to take it down.
        test::awaitTask(withLoading(failureAfter(500ms)));
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error &failure) {
        EXPECT_STREQ(failure.what(), "backend said no");
    }
    EXPECT_EQ(overlay.timesShown(), 1);
    EXPECT_FALSE(overlay.isShown());
    EXPECT_EQ(overlay.depth(), 0);
    // A depth left at 1 by the failure would keep this call from showing anything, so the second
    // showing proves that the count went back.
    EXPECT_EQ(test::awaitTask(withLoading(valueAfter(400ms, 2))), 2);
    EXPECT_EQ(overlay.timesShown(), 2) << "the next call shows its overlay normally";
}

TEST_F(WithLoadingTest, WithoutAWindowNothingIsShownButTheDelayHolds)
{
    overlay.detachHost();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(test::awaitTask(withLoading(valueAfter(100ms, 4))), 4);
    EXPECT_GE(clock.elapsed(), 250) << "answered before the delay";
    // Long enough to bring up an overlay if a host were attached.
    EXPECT_EQ(test::awaitTask(withLoading(valueAfter(400ms, 5))), 5);
    EXPECT_EQ(overlay.timesShown(), 0);
    EXPECT_EQ(overlay.depth(), 0);
}

// A task that answered before its company was left, or one that was still running then: the
// step after the delay belongs to the work that ended and does not go on.
TEST_F(WithLoadingTest, AnAnswerHeldByTheDelayEndsWithItsWork)
{
    struct Case
    {
        const char *name;
        std::chrono::milliseconds taskLength;
    };
    const Case cases[] = {{"answered within the delay", 10ms}, {"still running", 500ms}};
    for (const auto &c : cases) {
        bool resumed = false;
        bool ended = false;
        // Two flags, so that the wait ends on either outcome and the checks can tell which one
        // came.
        [](QCoro::Task<int> task, bool &resumed, bool &ended) -> QCoro::Task<> {
            try {
                co_await withLoading(std::move(task));
                resumed = true;
            } catch (const WorkEndedError &) {
                ended = true;
            }
        }(valueAfter(c.taskLength, 1), resumed, ended);
        // Left 100 ms in: before the delay ends and before the long task does.
        test::spinThen(100ms, [] { endWorkGeneration(WorkEnd::CompanyLeft); });
        ASSERT_TRUE(test::waitUntil([&] { return resumed || ended; })) << c.name;
        EXPECT_TRUE(ended) << c.name;
        EXPECT_FALSE(resumed) << c.name;
        EXPECT_EQ(overlay.depth(), 0) << c.name;
        EXPECT_EQ(overlay.running(), 0) << c.name;
    }
}

namespace {

// Adds nothing to the fixture; the subclass gives these tests a suite name of their own.
class LoadingOverlayQmlTest : public test::KitQmlFixture
{
};

} // namespace

TEST_F(LoadingOverlayQmlTest, BarrierTakesTapsWhileTheTaskRuns)
{
    load(QStringLiteral("property int taps: 0\n"
                        "MouseArea { objectName: \"page\"; anchors.fill: parent;"
                        " onClicked: root.taps++ }"));
    bool done = false;
    [](bool &done) -> QCoro::Task<> {
        co_await withLoading(valueAfter(900ms, 0));
        done = true;
    }(done);
    // 100 ms in, before the overlay's delay has passed, the page takes the tap.
    bool barrierEarly = true;
    // barrierEarly starts as true, so the check after this fails if the step never runs.
    test::spinThen(100ms, [&] {
        barrierEarly = isShown("loadingBarrier");
        QQuickItem *page = find("page");
        tapAt(page->mapToScene(QPointF(page->width() / 2, page->height() / 2)));
    });
    EXPECT_FALSE(barrierEarly);
    EXPECT_EQ(rootProperty("taps").toInt(), 1);
    ASSERT_NE(find("loadingBarrier"), nullptr);
    EXPECT_NE(find("loadingSpinner"), nullptr);
    // A bare tapAt goes to whatever lies at the point, here the barrier. tap(\"page\") would wait
    // until the overlay has gone.
    tapAt({225, 375});
    EXPECT_EQ(rootProperty("taps").toInt(), 1) << "the page behind the barrier took a tap";
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_TRUE(test::waitUntil([&] { return !isShown("loadingBarrier"); }));
    tap("page");
    // One early tap and this one make 2: the tap on the barrier was dropped, not kept for later.
    EXPECT_EQ(rootProperty("taps").toInt(), 2);
}

// A page test acts as a user does: a tap or a key while the overlay covers the window waits
// until it has gone, and typing goes on in the field once the overlay gives the keyboard back,
// also when the overlay came up between two keys (a load of a page below, say).
TEST_F(LoadingOverlayQmlTest, TheDriversTapsAndKeysWaitUntilTheOverlayHasGone)
{
    load(QStringLiteral("property int taps: 0\n"
                        "property int accepted: 0\n"
                        "MouseArea { objectName: \"page\"; anchors.fill: parent;"
                        " onClicked: root.taps++ }\n"
                        "TextInput { objectName: \"field\"; y: 100; width: 300; height: 40;"
                        " onAccepted: root.accepted++ }"));
    LoadingOverlay &overlay = locator.get<LoadingOverlay>();
    // Raises the overlay by hand, without withLoading and its delay, so it covers the page at
    // once. After 300 ms the timer undoes the two steps in reverse order.
    const auto cover = [&] {
        overlay.insertLayers();
        overlay.enter();
        QTimer::singleShot(300ms, &overlay, [&overlay] {
            overlay.leave();
            overlay.removeLayers();
        });
    };

    cover();
    ASSERT_NE(find("loadingBarrier"), nullptr);
    tap("page");
    EXPECT_EQ(rootProperty("taps").toInt(), 1) << "the barrier took the tap";

    // The overlay comes up as the second key is let go.
    struct CoverAfterKeys : QObject
    {
        // A local class cannot capture the test's variables, so the action is handed in through
        // this member.
        std::function<void()> cover;
        int releases = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Matches the second release alone, so the overlay comes up once, in the middle of the
            // word, and the later keys have to wait for it.
            if (event->type() == QEvent::KeyRelease && ++releases == 2)
                cover();
            // Passes the event on, so the key still reaches the field.
            return false;
        }
    } coverAfterKeys;
    coverAfterKeys.cover = cover;
    view->installEventFilter(&coverAfterKeys);
    ASSERT_TRUE(driver.typeInto(QStringLiteral("field"), QStringLiteral("Deniz")));
    view->removeEventFilter(&coverAfterKeys);
    EXPECT_EQ(find("field")->property("text").toString(), "Deniz");

    cover();
    ASSERT_NE(find("loadingBarrier"), nullptr);
    driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(rootProperty("accepted").toInt(), 1) << "the overlay took the Enter";
}

TEST_F(LoadingOverlayQmlTest, SpinnerIsWhiteOnTheDarkTheme)
{
    // Set before the load, so the QML is built under this theme.
    locator.get<ThemeStore>().setTheme(2);
    load({});
    [&]() -> QCoro::Task<> { co_await withLoading(valueAfter(600ms, 0)); }();
    QQuickItem *spinner = find("loadingSpinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->property("strokeColor").value<QColor>(), QColor("#FFFFFF"));
    // Lets the overlay go before the fixture is taken down; the outcome is not part of the test.
    test::waitUntil([&] { return !isShown("loadingSpinner"); });
}
