/*
 * Starts timed actions one by one and hands them to a checker that looks for an effect arriving
 * before its stated length. Each table row pairs a label and a length with a starter, which begins
 * the action and returns a predicate telling whether the effect has come. The predicates share
 * ownership of the objects they poll, so these outlive the starter that made them. A second test
 * drives the timer from QML inside the fixture's window and reads its counts back through
 * properties of the root item.
 */
#include "platform/DelayedReaction.h"
#include "platform/LeastWait.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/support/EarlyFires.h"
#include "tests/ui_kit/KitQmlFixture.h"
#include "ui_kit/PageLifecycle.h"
#include "ui_kit/PreciseTimer.h"
#include "ui_kit/lists/SearchDebounce.h"
#include "ui_kit/modals/CountdownConfirmation.h"

#include <gtest/gtest.h>

#include <memory>

namespace brantel {
namespace {

using namespace std::chrono_literals;
using test::TimedAction;

// A reaction of the given delay to a change of its value from one to the other: whether its
// effect has run.
template<typename T>
std::function<bool()> startReaction(std::chrono::milliseconds delay, T from, T to)
{
    // Shared between the effect and the returned predicate, since both outlive this call.
    auto done = std::make_shared<bool>(false);
    auto value = std::make_shared<T>(from);
    // The value is read through a getter, so the reaction is built while it still reads from, and
    // changed() comes only once it reads to. Swapping these steps would leave no change to react
    // to.
    auto reaction = std::make_shared<DelayedReaction<T>>([value] { return *value; }, delay,
                                                         [done](const T &) { *done = true; });
    *value = to;
    reaction->changed();
    // The predicate captures the reaction without using it: this is the last owner, and without it
    // the reaction would be destroyed on return, before its delay has passed.
    return [reaction, done] { return *done; };
}

// Every wait whose length a rule names waits at least that long, in every run: a page's first
// load, the countdown's unlock, a tap's window, the reactions of messages and connectivity, a
// snackbar, the search field's wait, the rules' pauses and a page's own timer.
TEST(LeastWaits, NoTimedActionComesBeforeItsLength)
{
    // The length in a row must match what its starter sets up, because the two are written
    // separately.
    const std::vector<TimedAction> actions = {
        {"a page's first load", PageLifecycle::firstLoadTimer,
         [](const test::StartClock &) {
             auto done = std::make_shared<bool>(false);
             auto page = std::make_shared<PageLifecycle>();
             // The callback is set before start(), so the load has something to run when its timer
             // ends.
             page->setFirstLoad([done] { *done = true; });
             page->start();
             return [page, done] { return *done; };
         }},
        {"the countdown's unlock after two ticks", 500ms,
         [](const test::StartClock &) {
             // Two ticks of 250 ms make the 500 ms of this row.
             auto countdown = std::make_shared<CountdownConfirmation>(2, nullptr, 250ms);
             countdown->start();
             return [countdown] { return countdown->canConfirm(); };
         }},
        {"the end of a button's tap window", 300ms,
         [](const test::StartClock &) {
             auto throttle = std::make_shared<TapThrottle>(300ms);
             // The accepted tap opens the window; the predicate then waits for the throttle to
             // stop being busy.
             throttle->tryAccept();
             return [throttle] { return !throttle->isBusy(); };
         }},
        {"the message reset's reaction", 200ms,
         [](const test::StartClock &) { return startReaction(200ms, 0, 1); }},
        {"the connectivity snackbar's reaction", 100ms,
         [](const test::StartClock &) { return startReaction(100ms, true, false); }},
        {"a snackbar's close after its duration", 300ms,
         [](const test::StartClock &) {
             auto queue = std::make_shared<SnackbarQueue>();
             Snackbar snackbar;
             snackbar.message = QStringLiteral("Kaydedildi");
             snackbar.duration = 300ms;
             queue->show(std::move(snackbar));
             // The predicate is negated, so a snackbar that was not visible right after show()
             // would count as closed at once and fail as too early.
             return [queue] { return !queue->isVisible(); };
         }},
        {"the search field's wait", 400ms,
         [](const test::StartClock &) {
             auto done = std::make_shared<bool>(false);
             auto debounce = std::make_shared<SearchDebounce>();
             // Connected before schedule(), and only done is captured: capturing debounce in its
             // own connection would make it keep itself alive.
             QObject::connect(debounce.get(), &SearchDebounce::search, [done] { *done = true; });
             debounce->schedule(QStringLiteral("ege"));
             return [debounce, done] { return *done; };
         }},
        {"a pause of the rules", 500ms,
         [](const test::StartClock &) {
             auto done = std::make_shared<bool>(false);
             // The flag is passed as a parameter rather than captured. Parameters are copied into
             // the coroutine's frame, while captures live in the lambda object, which is gone at
             // the end of this statement with the coroutine still suspended.
             [](std::shared_ptr<bool> done) -> QCoro::Task<> {
                 co_await sleepAtLeast(500ms);
                 *done = true;
             }(done);
             return [done] { return *done; };
         }},
        {"a page's own timer", 500ms,
         [](const test::StartClock &) {
             auto done = std::make_shared<bool>(false);
             auto timer = std::make_shared<PreciseTimer>();
             timer->setInterval(500);
             QObject::connect(timer.get(), &PreciseTimer::triggered, [done] { *done = true; });
             timer->start();
             return [timer, done] { return *done; };
         }},
    };
    test::expectNoEarlyFires(actions);
}

// Gives the timer test its own suite name over the shared QML window.
class PreciseTimerQmlTest : public test::KitQmlFixture
{
};

// A page's timer as QML's: it starts once its page is complete when running is set, fires once
// and stops unless it repeats, and restart begins its interval again.
TEST_F(PreciseTimerQmlTest, StartsWhenCompleteFiresOnceUnlessItRepeats)
{
    // The handlers reach the counters through root, the id that load() gives the surrounding item.
    // The repeating timer stops itself inside its third trigger, so its count must stay at 3.
    load(QStringLiteral(
        "property int once: 0\n"
        "property int repeated: 0\n"
        "property int idle: 0\n"
        "PreciseTimer { objectName: 'once'; interval: 30; running: true\n"
        "    onTriggered: root.once++ }\n"
        "PreciseTimer { id: repeating; interval: 30; running: true; repeat: true\n"
        "    onTriggered: if (++root.repeated === 3) repeating.stop() }\n"
        "PreciseTimer { objectName: 'idle'; interval: 30; onTriggered: root.idle++ }\n"));
    ASSERT_TRUE(test::waitUntil([&] { return rootProperty("repeated").toInt() == 3; }));
    // More than three further intervals of 30 ms, enough for a wrongly repeating, unstopped or
    // unstarted timer to show in the counts.
    test::spinFor(100ms);
    EXPECT_EQ(rootProperty("once").toInt(), 1);
    EXPECT_EQ(rootProperty("repeated").toInt(), 3);
    EXPECT_EQ(rootProperty("idle").toInt(), 0) << "not started, it never fires";
    // findChild matches on type and objectName, so the name in the QML text above must stay the
    // same.
    auto *once = view->rootObject()->findChild<PreciseTimer *>(QStringLiteral("once"));
    ASSERT_NE(once, nullptr);
    EXPECT_FALSE(once->isRunning());
    // Restarting a timer that has already stopped runs it once more: the count goes from 1 to 2
    // and it stops again.
    once->restart();
    EXPECT_TRUE(once->isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return rootProperty("once").toInt() == 2; }));
    EXPECT_FALSE(once->isRunning());
}

} // namespace
} // namespace brantel
