#include "tests/support/TestAwait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// Holds the event loop for that long at each of its turns, as a page built meanwhile or a
// machine busy with other work does, until the timer goes; counts the turns held.
std::unique_ptr<QTimer> holdTheLoop(std::chrono::milliseconds each, int &held)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(0);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [each, &held] {
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < each.count()) { }
        ++held;
    });
    timer->start();
    return timer;
}

} // namespace

// A wait gives its condition the same turns of the loop however long the turns take: four
// held turns of 400 ms do not use up a wait of one second, and the condition that comes
// after them is still seen.
TEST(WaitUntil, TurnsHeldUpDoNotUseUpTheWait)
{
    int held = 0;
    const auto holder = holdTheLoop(400ms, held);
    EXPECT_TRUE(test::waitUntil([&] { return held >= 4; }, 1s));
}

// A condition that does not come is given up, on free turns once its time has passed, and on
// held turns too.
TEST(WaitUntil, AConditionThatNeverComesIsGivenUp)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(test::waitUntil([] { return false; }, 200ms));
    EXPECT_GE(clock.elapsed(), 200);

    int held = 0;
    const auto holder = holdTheLoop(100ms, held);
    EXPECT_FALSE(test::waitUntil([] { return false; }, 300ms));
    EXPECT_GT(held, 0);
}
