/*
 * Checks that an exception leaving a coroutine nobody awaits, or a plain callback, ends up in the
 * log and does not reach the caller. The LogCapture in each test is made before the guarded call,
 * so that it is there when the error is written.
 */
#include "shell/GuardedZone.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestAwait.h"

#include <qcoro/qcorotimer.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

QCoro::Task<> failAfterAWait()
{
    QTimer timer;
    timer.start(10ms);
    // Suspends first, so the throw happens later, out of the event loop, when runGuarded has
    // already returned.
    co_await timer;
    throw std::runtime_error("late failure in a coroutine");
}

} // namespace

TEST(GuardedZone, ErrorOfAnUnawaitedCoroutineReachesTheLog)
{
    test::LogCapture capture;
    runGuarded(failAfterAWait());
    ASSERT_TRUE(test::waitUntil([&] { return capture.text().contains("late failure"); }))
        << capture.text().toStdString();
    EXPECT_TRUE(capture.text().contains("ERROR"));
}

TEST(GuardedZone, ErrorOfAnEventHandlerIsLoggedAndSwallowed)
{
    test::LogCapture capture;
    const bool handled = callGuarded([]() -> bool { throw std::logic_error("handler broke"); });
    // False stands for the failure here, while a callback that succeeds has its own result passed
    // through.
    EXPECT_FALSE(handled);
    EXPECT_TRUE(capture.text().contains("handler broke"));
    EXPECT_TRUE(callGuarded([] { return true; }));
}

TEST(GuardedZone, NonStandardExceptionIsLoggedAsUnknown)
{
    test::LogCapture capture;
    callGuarded([]() -> bool { throw 42; });
    EXPECT_TRUE(capture.text().contains("unknown error"));
}
