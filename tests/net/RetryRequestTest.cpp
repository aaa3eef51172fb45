/*
 * Runs retryRequest against a coroutine that counts its calls and against a client whose backend
 * resets the connection. The factory lambda is called anew for each attempt, so the counter and
 * the backend's request list show how often work was really started.
 */
#include "net/RetryRequest.h"
#include "net/HttpClient.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

using namespace brantel;

namespace {

// Being a coroutine, it stores the throw in its task, so the failure surfaces when the task is
// awaited, not at the call. With failures = 2, calls 1 and 2 throw and call 3 returns 30.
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

TEST(RetryRequest, APostIsSentOncePerAttemptWhenTheConnectionResets)
{
    using namespace std::chrono_literals;
    test::FakeBackend backend;
    backend.on("POST", "/device", test::FakeBackend::faulty(test::FakeBackend::Fault::Reset));
    HttpClient::Options options;
    options.baseUrl = backend.baseUrl().toString();
    options.connectTimeout = options.receiveTimeout = 2s;
    HttpClient client(options);
    HttpRequest request = client.request("POST", "/device");
    request.body = R"({"deviceId":"d1"})";
    try {
        test::awaitTask(
            retryRequest<HttpResponse>([&client, request] { return client.send(request); }));
        FAIL() << "no failure";
    } catch (const RetryFailedError &error) {
        EXPECT_TRUE(error.message().startsWith("Request Failed after 3 attempts!\n"))
            << error.message().toStdString();
    }
    // Three attempts leave exactly three POSTs: a silent resend below retryRequest would raise the
    // count.
    EXPECT_EQ(backend.requestsTo("POST", "/device").size(), 3u);
}
