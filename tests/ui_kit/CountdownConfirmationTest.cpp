/*
 * Drives the countdown with a tick of milliseconds instead of seconds, turning the event loop
 * until the count allows a confirmation. Counters captured by reference record the callback, the
 * ticks and the close requests, so each test can tell a refused confirmation from one that ran.
 */
#include "ui_kit/modals/CountdownConfirmation.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

namespace brantel {
namespace {

using namespace std::chrono_literals;
using test::spinFor;
using test::waitUntil;

constexpr auto tick = 20ms;

TEST(CountdownConfirmation, CountsDownOncePerTickAndThenConfirms)
{
    int confirmations = 0;
    CountdownConfirmation countdown(
        5, [&] { ++confirmations; }, tick);
    int closes = 0;
    QObject::connect(&countdown, &CountdownConfirmation::closeRequested, [&] { ++closes; });
    QList<int> seen;
    // Connected before start(), since the full value is signalled as well: a count of 5 gives six
    // values, 5 down to 0.
    QObject::connect(&countdown, &CountdownConfirmation::remainingSecondsChanged, &countdown,
                     [&] { seen.append(countdown.remainingSeconds()); });

    countdown.start();
    EXPECT_FALSE(countdown.confirm());
    EXPECT_EQ(confirmations, 0);
    ASSERT_TRUE(waitUntil([&] { return countdown.canConfirm(); }));
    EXPECT_EQ(seen, (QList<int> {5, 4, 3, 2, 1, 0}));
    // Reaching zero only allows the confirmation; the close request comes with confirm().
    EXPECT_EQ(closes, 0);

    EXPECT_TRUE(countdown.confirm());
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(countdown.isRunning());
}

TEST(CountdownConfirmation, ZeroSecondsConfirmsAtOnce)
{
    int confirmations = 0;
    CountdownConfirmation countdown(
        0, [&] { ++confirmations; }, tick);
    countdown.start();
    EXPECT_TRUE(countdown.canConfirm());
    EXPECT_TRUE(countdown.confirm());
    EXPECT_EQ(confirmations, 1);
}

TEST(CountdownConfirmation, ClosingDuringTheCountRunsNothingAndStopsTheTicks)
{
    int confirmations = 0;
    CountdownConfirmation countdown(
        5, [&] { ++confirmations; }, tick);
    int ticks = 0;
    QObject::connect(&countdown, &CountdownConfirmation::remainingSecondsChanged, [&] { ++ticks; });
    countdown.start();
    // About 45 ms of a 100 ms count, so the cancel falls in the middle of it.
    spinFor(tick * 2 + 5ms);
    countdown.cancel();
    // Compared with the number at the close, not a fixed one, so a slow machine does not matter.
    const auto ticksAtClose = ticks;
    spinFor(tick * 4);
    EXPECT_EQ(ticks, ticksAtClose);
    EXPECT_EQ(confirmations, 0);
    EXPECT_FALSE(countdown.isRunning());
}

TEST(CountdownConfirmation, StartsAfreshEachShowing)
{
    CountdownConfirmation countdown(2, {}, tick);
    countdown.start();
    ASSERT_TRUE(waitUntil([&] { return countdown.canConfirm(); }));
    countdown.cancel();
    countdown.start();
    EXPECT_EQ(countdown.remainingSeconds(), 2);
    EXPECT_FALSE(countdown.confirm());
}

} // namespace
} // namespace brantel
