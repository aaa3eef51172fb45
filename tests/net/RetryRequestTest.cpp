#include "net/RetryRequest.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

using namespace brantel;

namespace {

QCoro::Task<int> attempt(int &calls, int failures)
{
    ++calls;
    if (calls <= failures)
        throw std::runtime_error("attempt " + std::to_string(calls) + " failed");
    co_return calls * 10;
}

} // namespace

TEST(RetryRequest, ReturnsTheFirstSuccess)
{
    int calls = 0;
    const int result = test::awaitTask(retryRequest<int>([&]() { return attempt(calls, 2); }));
    EXPECT_EQ(result, 30);
    EXPECT_EQ(calls, 3);
}

TEST(RetryRequest, FailsAfterExactlyThreeAttemptsWithTheLastFailure)
{
    int calls = 0;
    try {
        test::awaitTask(retryRequest<int>([&]() { return attempt(calls, 100); }));
        FAIL() << "no failure";
    } catch (const RetryFailedError &error) {
        EXPECT_EQ(error.message(), "Request Failed after 3 attempts!\nattempt 3 failed");
        EXPECT_EQ(error.text(), "Exception: Request Failed after 3 attempts!\nattempt 3 failed");
    }
    EXPECT_EQ(calls, 3);
}
