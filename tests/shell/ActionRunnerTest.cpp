#include "shell/ActionRunner.h"
#include "net/ErrorInterceptor.h"
#include "platform/SnackbarQueue.h"
#include "shell/MessageStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestAwait.h"

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brantel;
using namespace brantel::test;

namespace {

// A request as the REST client ends it: the answer mapped by the error interceptor.
void failRequest(TransportErrorKind kind, int status, const QByteArray &body)
{
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/api/app/user-profile/change-password");
    std::optional<HttpResponse> response;
    if (status != 0) {
        response = HttpResponse {};
        response->status = status;
        response->body = body;
    }
    ErrorInterceptor::map(TransportError(kind, request, response, QStringLiteral("failed")))
        ->raise();
}

QCoro::Task<> action(bool &finished, std::function<void()> step)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    step();
    finished = true;
}

// Entries of the log file, each headed by its level and time.
int entryCount(const QString &text)
{
    return int(text.count(QStringLiteral("│ ERROR ")) + text.count(QStringLiteral("│ INFO ")));
}

} // namespace

TEST(RunAction, FailedRequestShowsOnceLogsOnceAndStopsTheAction)
{
    struct Case
    {
        const char *name;
        TransportErrorKind kind;
        int status;
        QByteArray body;
        QString kindInLog;
    };
    const Case cases[] = {
        {"backend refusal", TransportErrorKind::BadResponse, 400,
         R"({"error":{"message":"Eski şifre hatalı"}})", QStringLiteral("bad response")},
        {"connection lost",
         TransportErrorKind::ConnectionError,
         0,
         {},
         QStringLiteral("connection error")},
        {"hang",
         TransportErrorKind::ConnectionTimeout,
         0,
         {},
         QStringLiteral("connection timeout")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SnackbarQueue snackbars;
        MessageStore messages {snackbars};
        int shown = 0;
        QObject::connect(&messages, &MessageStore::messageChanged, [&] { ++shown; });
        bool finished = false;
        runAction(messages, action(finished, [&] { failRequest(c.kind, c.status, c.body); }));
        ASSERT_TRUE(waitUntil([&] { return !messages.message().isEmpty(); }));
        spinFor(std::chrono::milliseconds(20));

        EXPECT_FALSE(finished);
        EXPECT_EQ(messages.type(), MessageType::Error);
        EXPECT_EQ(shown, 1);
        const QString text = log.text();
        EXPECT_EQ(entryCount(text), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("POST /api/app/user-profile/change-password")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.kindInLog, Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Eski şifre"))) << "the body stays out";
    }
}

TEST(RunAction, ARequestThatFailedEveryAttemptIsShownAndStopsTheAction)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    bool finished = false;
    runAction(messages, action(finished, [] {
                  throw RetryFailedError(
                      QStringLiteral("Request Failed after 3 attempts!\nSunucu meşgul"));
              }));
    ASSERT_TRUE(waitUntil([&] { return !messages.message().isEmpty(); }));
    EXPECT_FALSE(finished);
    EXPECT_EQ(messages.type(), MessageType::Error);
    EXPECT_EQ(messages.message(),
              QStringLiteral("Exception: Request Failed after 3 attempts!\nSunucu meşgul"));
    EXPECT_TRUE(log.text().isEmpty()) << "each attempt was logged as it failed, not once more";
}

TEST(RunAction, AFaultThatIsNoRequestFailureReachesTheUncaughtHandler)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    bool finished = false;
    runAction(messages,
              action(finished, [] { throw std::runtime_error("index out of range in a model"); }));
    ASSERT_TRUE(
        waitUntil([&] { return log.text().contains(QStringLiteral("index out of range")); }));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(messages.message().isEmpty());
}

TEST(RunAction, AFailureShownWhereItAroseEndsTheActionWithoutASecondMessageOrAFault)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "runShown" : "runAction");
        LogCapture log;
        SnackbarQueue snackbars;
        MessageStore messages {snackbars};
        bool finished = false;
        bool ended = false;
        auto task = [](bool &finished, bool &ended) -> QCoro::Task<> {
            try {
                co_await action(finished,
                                [] { throw ShownFailure(QStringLiteral("Adres bulunamadı")); });
            } catch (...) {
                ended = true;
                throw;
            }
        }(finished, ended);
        if (shown)
            runShown(std::move(task));
        else
            runAction(messages, std::move(task));
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        // A turn for the runner to take what the action threw.
        spinFor(std::chrono::milliseconds(20));
        EXPECT_FALSE(finished);
        EXPECT_TRUE(messages.message().isEmpty()) << "shown once where it arose";
        EXPECT_TRUE(log.text().isEmpty()) << log.text().toStdString();
    }
}

TEST(RunAction, ASuccessfulActionRunsToItsEndQuietly)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    bool finished = false;
    runAction(messages, action(finished, [] {}));
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_TRUE(messages.message().isEmpty());
    EXPECT_TRUE(log.text().isEmpty());
}
