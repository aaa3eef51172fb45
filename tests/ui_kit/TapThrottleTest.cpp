/*
 * Checks that an accepted tap opens a time window in which further taps are dropped, and that the
 * throttle is idle again when it ends. The waits keep the event loop running so that the window
 * can end during a test.
 */
#include "shell/TapThrottle.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

namespace brantel {
namespace {

using namespace std::chrono_literals;
using test::spinFor;
using test::waitUntil;

TEST(TapThrottle, DropsTapsWithinTheWindowOfTheAcceptedOne)
{
    TapThrottle throttle(200ms);
    int runs = 0;
    EXPECT_TRUE(throttle.run([&] { ++runs; }));
    EXPECT_EQ(throttle.status(), ThrottlingStatus::busy);
    // The first action has long finished; the window still runs from its tap.
    bool again = true;
    // 50 ms lies well inside the 200 ms window, so the second action must not run.
    test::spinThen(50ms, [&] { again = throttle.run([&] { ++runs; }); });
    EXPECT_FALSE(again);
    EXPECT_EQ(runs, 1);

    ASSERT_TRUE(waitUntil([&] { return throttle.status() == ThrottlingStatus::idle; }));
    EXPECT_TRUE(throttle.run([&] { ++runs; }));
    EXPECT_EQ(runs, 2);
}

// An empty optional means the tap was dropped, which keeps it apart from any real result.
TEST(TapThrottle, GivesTheActionsResultOnlyWhenAccepted)
{
    TapThrottle throttle(200ms);
    EXPECT_EQ(throttle.run([] { return 7; }), std::optional<int>(7));
    EXPECT_EQ(throttle.run([] { return 8; }), std::nullopt);
}

TEST(TapThrottle, WindowDoesNotWaitForALongAction)
{
    TapThrottle throttle(50ms);
    // The window starts with the tap, not after the action: its 50 ms are over before the 120 ms
    // action returns.
    throttle.run([] { spinFor(120ms); });
    EXPECT_FALSE(throttle.isBusy());
    EXPECT_TRUE(throttle.tryAccept());
}

TEST(TapThrottle, ReportsBusyAndIdle)
{
    TapThrottle throttle(50ms);
    int changes = 0;
    QObject::connect(&throttle, &TapThrottle::statusChanged, [&] { ++changes; });
    throttle.tryAccept();
    // The two changes are to busy and back to idle.
    ASSERT_TRUE(waitUntil([&] { return changes == 2; }));
    EXPECT_EQ(throttle.status(), ThrottlingStatus::idle);
}

TEST(TapThrottle, ClosedThrottleDropsEveryTap)
{
    TapThrottle throttle(20ms);
    throttle.close();
    EXPECT_FALSE(throttle.run([] {}));
    // 40 ms is twice the window, so the refusal below comes from close() and not from a tap.
    spinFor(40ms);
    EXPECT_FALSE(throttle.tryAccept());
}

TEST(TapThrottle, SharedThrottlesHaveTheirWindows)
{
    EXPECT_EQ(TapThrottle::tiles().window(), 1s);
    EXPECT_EQ(TapThrottle::buttons().window(), 300ms);
    EXPECT_EQ(TapThrottle::saveBar().window(), 500ms);
    EXPECT_EQ(TapThrottle::stepper().window(), 900ms);
    // Every tile shares one throttle: a tap on one blocks a tap on another.
    EXPECT_EQ(&TapThrottle::tiles(), &TapThrottle::tiles());
}

} // namespace
} // namespace brantel
