#include "net/WorkGeneration.h"
#include "net/HttpClient.h"
#include "net/RetryRequest.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

#include <QTimer>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

class WorkGenerationTest : public testing::Test
{
protected:
    HttpClient::Options options() const
    {
        HttpClient::Options o;
        o.baseUrl = backend.baseUrl().toString();
        return o;
    }

    FakeBackend backend;
};

// How a request ended, for a table of cases.
enum class Ended { Answered, WorkEnded, Failed };

Ended endOf(HttpClient &client, const QByteArray &method, const QString &path)
{
    try {
        test::awaitTask(client.send(client.request(method, path)));
        return Ended::Answered;
    } catch (const WorkEndedError &) {
        return Ended::WorkEnded;
    } catch (const TransportError &) {
        return Ended::Failed;
    }
}

} // namespace

// A company left or a session ended while the answer was on its way: the answer, a success or
// a failure, reaches nobody; a request begun after the change is answered as ever.
TEST_F(WorkGenerationTest, AnAnswerThatComesAfterItsWorkEndedReachesNobody)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        FakeBackend::Reply reply;
        bool endedMeanwhile;
        Ended expected;
    };
    FakeBackend::Reply slowOk = FakeBackend::json(R"({"status":{"success":true}})");
    slowOk.delay = 300ms;
    FakeBackend::Reply slowRefusal = FakeBackend::json(R"({"error":{"message":"Hayır"}})", 400);
    slowRefusal.delay = 300ms;
    const Case cases[] = {
        {"a write taken", "POST", slowOk, true, Ended::WorkEnded},
        {"a write refused", "POST", slowRefusal, true, Ended::WorkEnded},
        {"a read", "GET", slowOk, true, Ended::WorkEnded},
        {"nothing ended", "POST", slowOk, false, Ended::Answered},
        {"nothing ended, refused", "POST", slowRefusal, false, Ended::Failed},
    };
    HttpClient client(options());
    for (const auto &c : cases) {
        backend.on(QString::fromLatin1(c.method), "/api/app/thing", c.reply);
        if (c.endedMeanwhile)
            QTimer::singleShot(100ms, [] { endWorkGeneration(WorkEnd::CompanyLeft); });
        EXPECT_EQ(endOf(client, c.method, "/api/app/thing"), c.expected) << c.name;
        EXPECT_EQ(endOf(client, c.method, "/api/app/thing"),
                  c.reply.status == 200 ? Ended::Answered : Ended::Failed)
            << c.name << ": the next request is the new work's";
    }
}

TEST_F(WorkGenerationTest, AClientOfNobodysDataIsAnsweredWhateverEnded)
{
    FakeBackend::Reply slow = FakeBackend::json(R"({"ok":true})");
    slow.delay = 300ms;
    backend.on("GET", "/ping", slow);
    HttpClient::Options o = options();
    o.endsWithWork = false;
    HttpClient client(o);
    QTimer::singleShot(100ms, [] { endWorkGeneration(WorkEnd::CompanyLeft); });
    EXPECT_EQ(endOf(client, "GET", "/ping"), Ended::Answered);
}

// A retried read stops at the end of its work: no attempt goes out for the next company.
TEST_F(WorkGenerationTest, ARetryDoesNotSendAgainOnceItsWorkEnded)
{
    FakeBackend::Reply slowFailure = FakeBackend::json(R"({"error":{"message":"meşgul"}})", 503);
    slowFailure.delay = 300ms;
    backend.on("GET", "/api/app/list", slowFailure);
    HttpClient client(options());
    QTimer::singleShot(100ms, [] { endWorkGeneration(WorkEnd::CompanyLeft); });
    std::function<QCoro::Task<HttpResponse>()> attempt
        = [&client] { return client.send(client.request("GET", "/api/app/list")); };
    EXPECT_THROW(test::awaitTask(retryRequest(attempt)), WorkEndedError);
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/list").size(), 1u);
}

// A step of work that has ended sends nothing: a request begun for it after the end (what a
// sheet of the company left starts as it closes) never reaches the backend, and ends with the
// cause of that end; begun for the current work it goes out.
TEST_F(WorkGenerationTest, AStepOfEndedWorkSendsNothing)
{
    backend.onJson("GET", "/api/app/definitions/measurement-units", "{}");
    HttpClient client(options());
    const WorkGeneration left = currentWorkGeneration();
    endWorkGeneration(WorkEnd::CompanyLeft);
    endWorkGeneration(WorkEnd::LoggedOut);
    const WorkGeneration loggedOut = left + 1;
    for (const auto &[ended, cause] :
         {std::pair {left, WorkEnd::CompanyLeft}, std::pair {loggedOut, WorkEnd::LoggedOut}}) {
        auto step = [&] {
            const BoundWork ofEndedWork(ended);
            return client.send(client.request("GET", "/api/app/definitions/measurement-units"));
        }();
        try {
            test::awaitTask(std::move(step));
            ADD_FAILURE() << "answered";
        } catch (const WorkEndedError &error) {
            EXPECT_EQ(error.cause(), cause) << "the first end after the work began is its own";
        }
    }
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(endOf(client, "GET", "/api/app/definitions/measurement-units"), Ended::Answered);
}
