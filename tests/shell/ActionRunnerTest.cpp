#include "shell/ActionRunner.h"
#include "net/ErrorInterceptor.h"
#include "net/Failures.h"
#include "platform/SnackbarQueue.h"
#include "shell/MessageStore.h"
#include "shell/WriteAction.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestAwait.h"

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// What the store shows, as it shows it: the store clears its message by itself 200 ms later,
// which a busy machine may reach before the test looks.
struct ShownMessages
{
    explicit ShownMessages(MessageStore &messages)
    {
        QObject::connect(&messages, &MessageStore::messageChanged, &context, [this, &messages] {
            if (!messages.message().isEmpty()) {
                texts << messages.message();
                types << messages.type();
            }
        });
    }
    QStringList texts;
    QList<MessageType> types;
    QObject context;
};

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
        const ShownMessages shown(messages);
        bool finished = false;
        runAction(messages, action(finished, [&] { failRequest(c.kind, c.status, c.body); }));
        ASSERT_TRUE(waitUntil([&] { return !shown.texts.isEmpty(); }));
        spinFor(std::chrono::milliseconds(20));

        EXPECT_FALSE(finished);
        EXPECT_EQ(shown.types, QList<MessageType> {MessageType::Error});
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
    runAction(messages, std::move(task));
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    // A turn for the runner to take what the action threw.
    spinFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(messages.message().isEmpty()) << "shown once where it arose";
    EXPECT_TRUE(log.text().isEmpty()) << log.text().toStdString();
}

TEST(RunAction, InTheBackgroundAFailedRequestEndsQuietlyAndAFaultIsStillLogged)
{
    LogCapture log;
    bool finished = false;
    // The interceptor logs the failed request once; the runner adds nothing.
    runInBackground(action(finished, [] { failRequest(TransportErrorKind::SendTimeout, 0, {}); }));
    ASSERT_TRUE(waitUntil([&] { return entryCount(log.text()) == 1; }));
    runInBackground(action(finished, [] { throw ShownFailure(QStringLiteral("Bulunamadı")); }));
    spinFor(std::chrono::milliseconds(20));
    EXPECT_EQ(entryCount(log.text()), 1) << log.text().toStdString();

    runInBackground(action(finished, [] { throw std::runtime_error("no such row"); }));
    ASSERT_TRUE(waitUntil([&] { return log.text().contains(QStringLiteral("no such row")); }));
    EXPECT_FALSE(finished);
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

namespace {

void refuseRequest()
{
    failRequest(TransportErrorKind::BadResponse, 400,
                R"({"error":{"message":"Eski şifre hatalı"}})");
}

} // namespace

TEST(ShowOnFailure, AStepsFailureIsShownOnceWithItsTextAndEndsTheActionWithoutAFault)
{
    struct Case
    {
        const char *name;
        std::function<void()> step;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"refused request", refuseRequest, {}, QStringLiteral("Eski şifre hatalı")},
        {"every attempt failed",
         [] { throw RetryFailedError(QStringLiteral("Sunucu meşgul")); },
         {},
         QStringLiteral("Exception: Sunucu meşgul")},
        {"a text of its own", refuseRequest, QStringLiteral("Adresler alınamadı"),
         QStringLiteral("Adresler alınamadı")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SnackbarQueue snackbars;
        MessageStore messages {snackbars};
        const ShownMessages shown(messages);
        QObject owner;
        bool finished = false;
        runAction(messages, showOnFailure(&owner, messages, action(finished, c.step), c.text));
        ASSERT_TRUE(waitUntil([&] { return !shown.texts.isEmpty(); }));
        spinFor(std::chrono::milliseconds(20));

        EXPECT_FALSE(finished);
        EXPECT_EQ(shown.texts, QStringList {c.shown}) << "the runner shows it no second time";
        EXPECT_FALSE(log.text().contains(c.shown))
            << "no uncaught-error entry: " << log.text().toStdString();
        EXPECT_LE(entryCount(log.text()), 1) << "only the request's own entry";
    }
}

TEST(ShowOnFailure, AFailureShownByAnInnerStepIsNotShownAgainByTheOuterOne)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    const ShownMessages shown(messages);
    bool finished = false;
    runAction(messages,
              showOnFailure(messages,
                            showOnFailure(messages, action(finished, refuseRequest),
                                          QStringLiteral("Birimler alınamadı")),
                            QStringLiteral("Form açılamadı")));
    ASSERT_TRUE(waitUntil([&] { return !shown.texts.isEmpty(); }));
    spinFor(std::chrono::milliseconds(20));
    EXPECT_EQ(shown.texts, QStringList {QStringLiteral("Birimler alınamadı")});
}

TEST(ShowOnFailure, NothingIsShownOnceTheOwnerIsGoneAndTheActionStillEnds)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    auto owner = std::make_unique<QObject>();
    bool finished = false;
    bool ended = false;
    auto task = [](QCoro::Task<> step, bool &ended) -> QCoro::Task<> {
        try {
            co_await std::move(step);
        } catch (const ShownFailure &) {
            ended = true;
            throw;
        }
    }(showOnFailure(owner.get(), messages, action(finished, refuseRequest)), ended);
    runAction(messages, std::move(task));
    owner.reset();
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    spinFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(messages.message().isEmpty());
    EXPECT_FALSE(log.text().contains(QStringLiteral("Eski şifre"))) << log.text().toStdString();
}

// The app closing takes the message store with it while a store's load is still under way.
TEST(ShowOnFailure, AFailureAfterTheMessageStoreIsGoneShowsNothingAndDoesNotCrash)
{
    LogCapture log;
    SnackbarQueue snackbars;
    auto messages = std::make_unique<MessageStore>(snackbars);
    bool finished = false;
    bool ended = false;
    auto task = [](QCoro::Task<> step, bool &ended) -> QCoro::Task<> {
        try {
            co_await std::move(step);
        } catch (const ShownFailure &) {
            ended = true;
        }
    }(showOnFailure(*messages, action(finished, refuseRequest)), ended);
    runAction(*messages, std::move(task));
    messages.reset();
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(snackbars.isVisible());
}

TEST(ShowOnFailure, AShownFaultIsStillLoggedAsUncaught)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    bool finished = false;
    runAction(messages, showOnFailure(messages, action(finished, [] {
                                          throw std::runtime_error("index out of range in a model");
                                      })));
    ASSERT_TRUE(
        waitUntil([&] { return log.text().contains(QStringLiteral("index out of range")); }));
    EXPECT_EQ(messages.message(), QStringLiteral("index out of range in a model"));
    EXPECT_EQ(entryCount(log.text()), 1) << log.text().toStdString();
}

TEST(ShowOnFailure, TheCallerCanStillTellWhatKindOfFailureWasShown)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    bool finished = false;
    try {
        awaitTask(showOnFailure(messages, action(finished, refuseRequest)));
        FAIL() << "the step's failure ends the action";
    } catch (const ShownFailure &shown) {
        EXPECT_TRUE(shown.isA<ApiException>());
        EXPECT_TRUE(shown.isA<TransportError>());
        EXPECT_FALSE(shown.isA<RetryFailedError>());
        EXPECT_EQ(shown.text(), QStringLiteral("Eski şifre hatalı"));
    }
    EXPECT_EQ(messages.message(), QStringLiteral("Eski şifre hatalı"));
}

// Work that ended with its company or session ends every runner quietly: no message, no fault
// logged, also through a step marked to show its failure and through the read after a write.
TEST(RunAction, WorkThatEndedWithItsCompanyOrSessionEndsQuietly)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>(MessageStore &, bool &)> run;
    };
    const auto ended = [](bool &finished) {
        return action(finished, [] {
            throw WorkEndedError(WorkEnd::CompanyLeft, QStringLiteral("POST /api/app/x"));
        });
    };
    const Case cases[] = {
        {"a plain step", [ended](MessageStore &, bool &finished) { return ended(finished); }},
        {"a step that shows its failure",
         [ended](MessageStore &messages, bool &finished) -> QCoro::Task<> {
             co_await showOnFailure(messages, ended(finished), QStringLiteral("Kaydedilemedi"));
         }},
        {"the read after a write",
         [ended](MessageStore &messages, bool &finished) -> QCoro::Task<> {
             co_await refreshAfterWrite(messages, ended(finished));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SnackbarQueue snackbars;
        MessageStore messages {snackbars};
        int shown = 0;
        QObject::connect(&messages, &MessageStore::messageChanged, [&] { ++shown; });
        bool finished = false;
        runAction(messages, c.run(messages, finished));
        runInBackground(c.run(messages, finished));
        spinFor(std::chrono::milliseconds(50));
        EXPECT_FALSE(finished);
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(log.text().isEmpty()) << log.text().toStdString();
    }
}
