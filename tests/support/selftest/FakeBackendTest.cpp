/*
 * Checks the fake backend over real HTTP: a test sets up routes or failures, sends requests
 * through Qt's network client, then compares the answers with what the backend recorded. The
 * fixture's helpers block by running the event loop until the reply finishes, so client and
 * backend can share one thread. Routes and failures have to be in place before the request they
 * are meant for. The recorded requests, the failure counts and the connection numbers build up
 * within a test, so the order of its sends is part of what it checks.
 */
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <memory>

using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

struct Answer
{
    // Stays 0 when no HTTP status came, as with a request cancelled by its timeout; `error` tells
    // that case.
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// GoogleTest builds a new fixture for each test, so routes, counts and connection numbers start
// afresh.
class FakeBackendTest : public testing::Test
{
protected:
    Answer send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
                int timeoutMs = 5000)
    {
        return sendWith(network, method, pathAndQuery, body, timeoutMs);
    }
    // Takes the network manager as an argument because kept-alive connections belong to it:
    // another manager means another connection.
    Answer sendWith(QNetworkAccessManager &through, const QByteArray &method,
                    const QString &pathAndQuery, const QByteArray &body = {}, int timeoutMs = 5000)
    {
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + pathAndQuery));
        request.setRawHeader("X-Test", "yes");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // Ends a request that gets no answer. With the timeouts used here it comes before the 10 s
        // wait below gives up, so the caller sees the client's own cancel as the error.
        request.setTransferTimeout(timeoutMs);
        std::unique_ptr<QNetworkReply> reply(through.sendCustomRequest(request, method, body));
        brantel::test::waitUntil([&] { return reply->isFinished(); }, 10s);
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll(), reply->error()};
    }

    // Declared before `network`, so destroyed after it: the client goes first, while the backend
    // still stands.
    FakeBackend backend;
    QNetworkAccessManager network;
};

} // namespace

TEST_F(FakeBackendTest, AnswersARouteAndRecordsTheRequest)
{
    backend.onJson("POST", "/api/app/act", R"({"id":"a1"})", 201);
    // The route is given without a query and still matches; `Ids` comes twice to show that
    // repeated keys keep both values in order.
    const Answer answer = send("POST", "/api/app/act?CompanyId=c1&Ids=1&Ids=2", R"({"name":"X"})");

    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(answer.body, R"({"id":"a1"})");
    ASSERT_EQ(backend.requests().size(), 1u);
    const auto &request = backend.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/app/act");
    EXPECT_EQ(request.query.queryItemValue("CompanyId"), "c1");
    EXPECT_EQ(request.query.allQueryItemValues("Ids"), (QStringList {"1", "2"}));
    EXPECT_EQ(request.header("x-test"), QByteArray("yes"));
    EXPECT_EQ(request.body, R"({"name":"X"})");
    EXPECT_EQ(backend.requestsTo("post", "/api/app/act").size(), 1u);
}

// The connection check pings when its timer says, however far a test has got: what a test lists
// or counts over a span leaves its pings out, and only what names their path sees them.
TEST_F(FakeBackendTest, TheConnectionChecksPingsStayOutOfWhatATestListsAndCounts)
{
    const QString ping = FakeBackend::connectionCheckPath;
    backend.onJson("GET", "/api/app/definitions/currencies", "[]");
    backend.onJson("GET", ping, "{}");
    // Counts from this call on and leaves the pings out, though the first request sent is one:
    // ping 200, currencies 400, ping 200, currencies 200.
    backend.failAnswer("GET", "/api/app/definitions/*", 1, FakeBackend::refused());
    int received = 0;
    QObject::connect(&backend, &FakeBackend::requestReceived, &backend, [&] { ++received; });
    // Each check pings through a transport of its own, so on a connection of its own.
    const auto checkPings = [&] {
        QNetworkAccessManager check;
        return sendWith(check, "GET", ping).status;
    };

    EXPECT_EQ(checkPings(), 200) << "a pattern's first failure is not the ping's";
    EXPECT_EQ(send("GET", "/api/app/definitions/currencies").status, 400);
    EXPECT_EQ(checkPings(), 200);
    EXPECT_EQ(send("GET", "/api/app/definitions/currencies").status, 200);
    // Two pings have been answered by now, yet the next one fails as number 1, since the count
    // starts when the failure is set.
    backend.failAnswer("GET", ping, 1, FakeBackend::refused());
    EXPECT_EQ(checkPings(), 400) << "a failure for its path counts the pings";

    ASSERT_EQ(backend.requests().size(), 2u);
    for (const auto &request : backend.requests())
        EXPECT_EQ(request.path, "/api/app/definitions/currencies");
    EXPECT_EQ(received, 2);
    const auto pings = backend.requestsTo("get", ping);
    ASSERT_EQ(pings.size(), 3u);
    // `newestConnection` numbers the pings' connections too, `connectionsAccepted` does not. If
    // both currency requests share connection 2, the pings have 1, 3 and 4, and 4 - 3 leaves 1.
    EXPECT_EQ(backend.connectionsAccepted(), backend.newestConnection() - 3)
        << "the pings' connections are counted";
    EXPECT_EQ(pings[0].connection, 1);
    EXPECT_EQ(backend.requests()[0].connection, 2);
    EXPECT_EQ(pings[2].connection, backend.newestConnection());

    backend.clearRequests();
    EXPECT_TRUE(backend.requestsTo("GET", ping).empty());
}

TEST_F(FakeBackendTest, UnknownRouteAnswers404)
{
    // Without this the missing route would be told to the unrouted listener, which the test entry
    // turns into a test failure. The request is still answered and recorded.
    backend.allowUnrouted();
    const Answer answer = send("GET", "/api/app/missing");
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(FakeBackendTest, AFailedAnswerTakesTheRoutesPlaceForTheNthRequestOrFromItOn)
{
    backend.onJson("POST", "/api/app/receipt", R"({"data":{"id":"r1"}})");
    backend.onJson("GET", "/api/app/receipt/list", R"({"items":[]})");
    // Fails the second matching GET alone: 200, 400, 200. The POST failure below has its own
    // count, and its last argument makes it last: 200, 500, 500.
    backend.failAnswer("GET", "/api/app/receipt/*", 2, FakeBackend::refused("Liste yok"));
    backend.failAnswer("POST", "/api/app/receipt", 2, FakeBackend::json("", 500), true);

    EXPECT_EQ(send("GET", "/api/app/receipt/list").status, 200);
    const Answer second = send("GET", "/api/app/receipt/list");
    EXPECT_EQ(second.status, 400);
    EXPECT_TRUE(second.body.contains("Liste yok"));
    EXPECT_EQ(send("GET", "/api/app/receipt/list").status, 200) << "only the second";

    EXPECT_EQ(send("POST", "/api/app/receipt").status, 200);
    EXPECT_EQ(send("POST", "/api/app/receipt").status, 500);
    EXPECT_EQ(send("POST", "/api/app/receipt").status, 500) << "and every one after it";
    EXPECT_EQ(backend.requests().size(), 6u);
}

TEST_F(FakeBackendTest, ARequestWithoutARouteIsToldToTheListenerUnlessAllowed)
{
    std::vector<QString> told;
    // The listener is shared by all backends and this one holds a reference to the local `told`,
    // so the former one must be put back before the test returns. An ASSERT in between could
    // return early and skip that.
    const FakeBackend::UnroutedListener before = FakeBackend::setUnroutedListener(
        [&told](const FakeBackend::Request &request) { told.push_back(request.path); });
    send("GET", "/api/app/nowhere");
    backend.allowUnrouted();
    send("GET", "/api/app/allowed");
    FakeBackend::setUnroutedListener(before);
    EXPECT_EQ(told, std::vector<QString> {QStringLiteral("/api/app/nowhere")});
}

TEST_F(FakeBackendTest, NewestRouteWinsAndPrefixRoutesMatch)
{
    backend.allowUnrouted();
    // Set first, so the two routes for 42 are newer and win there; 7 matches this one alone.
    backend.onJson("GET", "/api/app/act/*", R"("any")");
    backend.onJson("GET", "/api/app/act/42", R"("first")");
    backend.onJson("GET", "/api/app/act/42", R"("second")");
    EXPECT_EQ(send("GET", "/api/app/act/42").body, R"("second")");
    EXPECT_EQ(send("GET", "/api/app/act/7").body, R"("any")");
    EXPECT_EQ(send("DELETE", "/api/app/act/7").status, 404) << "methods do not mix";
}

TEST_F(FakeBackendTest, HandlerSeesTheRequest)
{
    // The handler runs for the request itself, so the answer can be built from its query.
    backend.on("GET", "/echo", [](const FakeBackend::Request &request) {
        return FakeBackend::json(request.query.queryItemValue("v").toUtf8());
    });
    EXPECT_EQ(send("GET", "/echo?v=7").body, "7");
}

TEST_F(FakeBackendTest, DelayedAndUnansweredRoutes)
{
    FakeBackend::Reply slow = FakeBackend::json("{}");
    slow.delay = 300ms;
    backend.on("GET", "/slow", slow);
    FakeBackend::Reply silent;
    silent.noAnswer = true;
    backend.on("GET", "/silent", silent);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(send("GET", "/slow").status, 200);
    // Below the 300 ms delay to leave room for timer slack; there is no upper bound, so a busy
    // machine cannot fail it.
    EXPECT_GE(clock.elapsed(), 250);

    // The 300 here is the client's timeout, not a delay of the route.
    const Answer answer = send("GET", "/silent", {}, 300);
    EXPECT_EQ(answer.error, QNetworkReply::OperationCanceledError) << "the client gave up waiting";
}
