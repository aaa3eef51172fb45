/*
 * Tests the helpers that run an action as a coroutine: a gate that lets one run go at a time, a
 * read after a write whose failure must not stop the action, and a form's gate that outlasts
 * reopening. The small coroutines at the top stand in for real work. They suspend on a timer, so a
 * test can look at the state between start and end while it turns the event loop.
 */
#include "shell/WriteAction.h"
#include "net/ErrorInterceptor.h"
#include "net/Failures.h"
#include "platform/SnackbarQueue.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestAwait.h"

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace brantel;
using namespace brantel::test;

namespace {

QCoro::Task<> slowStep(int &started, int &finished)
{
    // A QCoro task runs at once up to its first wait, so this count has risen by the time the call
    // returns; the other rises only after the sleep.
    ++started;
    co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    ++finished;
}

QCoro::Task<> failedRead()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("/api/app/payment-receipt/payment-receipts");
    HttpResponse response;
    response.status = 500;
    // The mapped failure leaves the coroutine as an exception, so whoever awaits it meets a 500
    // answer just as from a request that went out.
    ErrorInterceptor::map(TransportError(TransportErrorKind::BadResponse, request, response,
                                         QStringLiteral("failed")))
        ->raise();
}

} // namespace

TEST(RunOnce, ASecondCallWhileTheFirstRunsStartsNothingAndOneAfterItEndsRunsAgain)
{
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    ActionGate gate;
    int started = 0;
    int finished = 0;
    // Handed over as a callable, not as a task: making the task would already start the step, even
    // for a call that the gate refuses.
    auto start = [&] { return slowStep(started, finished); };
    EXPECT_TRUE(runOnce(gate, messages, start));
    EXPECT_TRUE(gate.running());
    EXPECT_FALSE(runOnce(gate, messages, start));
    EXPECT_EQ(started, 1) << "the second call made no task at all";
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
    // The step raises its count before it has returned to the code that frees the gate; this
    // leaves time for that last part.
    spinFor(std::chrono::milliseconds(5));
    EXPECT_FALSE(gate.running());
    EXPECT_TRUE(runOnce(gate, messages, start));
    // The step holds references to the counters, so it has to end before they leave scope.
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
}

TEST(RunOnce, AFailedRunFreesTheGateAndIsShown)
{
    LogCapture log;
    SnackbarQueue snackbars;
    MessageStore messages {snackbars};
    ActionGate gate;
    EXPECT_TRUE(runOnce(gate, messages, [] { return failedRead(); }));
    // The gate has to come free on the way of an exception too, or the action could not be started
    // again.
    ASSERT_TRUE(waitUntil([&] { return !gate.running(); }));
    EXPECT_EQ(messages.type(), MessageType::Error);
    int started = 0;
    int finished = 0;
    EXPECT_TRUE(runOnce(gate, messages, [&] { return slowStep(started, finished); }));
    EXPECT_EQ(started, 1);
}

TEST(RunOnce, AnAwaitedRunTellsWhetherItRan)
{
    ActionGate gate;
    int started = 0;
    int finished = 0;
    std::vector<bool> ran;
    // Everything comes in by parameter because a lambda's captures live in the closure object, not
    // in the coroutine's frame, while parameters stay in the frame across a wait.
    auto outer = [](ActionGate &gate, int &started, int &finished,
                    std::vector<bool> &ran) -> QCoro::Task<> {
        ran.push_back(co_await awaitOnce(gate, [&] { return slowStep(started, finished); }));
    };
    // The first call takes the gate and sleeps in its step. The second finds the gate taken and
    // notes false straight away, so false stands before the true of the first.
    runInBackground(outer(gate, started, finished, ran));
    runInBackground(outer(gate, started, finished, ran));
    ASSERT_TRUE(waitUntil([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (std::vector<bool> {false, true})) << "the second ended at once";
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(gate.running());
}

TEST(RefreshAfterWrite, TheReadsFailureIsShownAsItsOwnAndTheWriteGoesOnAsDone)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>()> read;
        bool errorShown;
        bool logged;
    };
    const Case cases[] = {
        // The error interceptor logs a failed request as it fails; nothing more is logged here.
        {"failed request", [] { return failedRead(); }, true, false},
        {"shown where it arose",
         []() -> QCoro::Task<> {
             co_await QCoro::sleepFor(std::chrono::milliseconds(1));
             throw ShownFailure(QStringLiteral("Liste yüklenemedi"));
         },
         false, false},
        {"fault",
         []() -> QCoro::Task<> {
             co_await QCoro::sleepFor(std::chrono::milliseconds(1));
             throw std::runtime_error("row out of range");
         },
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SnackbarQueue snackbars;
        MessageStore messages {snackbars};
        // The success message stands first, so an error type afterwards can only come from the
        // read's failure.
        messages.showSuccess(QStringLiteral("Kaydedildi"));
        bool after = false;
        // The function is taken by value, which keeps it in this coroutine's frame until the task
        // has ended.
        auto write = [](MessageStore &messages, std::function<QCoro::Task<>()> read,
                        bool &after) -> QCoro::Task<> {
            co_await refreshAfterWrite(messages, read());
            // Reached only if the read's failure was caught on the way; otherwise it would skip
            // this line and come out of the awaiting call below.
            after = true;
        };
        awaitTask(write(messages, c.read, after));
        EXPECT_TRUE(after) << "the action goes on after its write";
        EXPECT_EQ(messages.type() == MessageType::Error, c.errorShown);
        EXPECT_EQ(!log.text().isEmpty(), c.logged) << log.text().toStdString();
    }
}

// A form's save gate keeps one opening from sending twice and never refuses the next opening;
// each save's hold tells whether the form is still the one it was sent from.
TEST(FormSaveGate, OneSaveAnOpeningAndEachSaveKnowsItsForm)
{
    // On the heap so that the test can destroy the gate while a hold and an opening still refer to
    // it.
    auto gate = std::make_unique<FormSaveGate>();
    FormSaveGate::Hold first = gate->enter();
    ASSERT_TRUE(first);
    EXPECT_FALSE(gate->enter()) << "a second tap on the same form sends nothing";
    EXPECT_TRUE(first.ownsForm());

    gate->reopen();
    EXPECT_FALSE(gate->running()) << "the next form is free to save";
    EXPECT_FALSE(first.ownsForm()) << "the form holds another record now";
    FormSaveGate::Hold second = gate->enter();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second.ownsForm());
    // Assigning an empty hold ends the first save late, when the gate already belongs to the
    // second.
    first = FormSaveGate::Hold();
    EXPECT_TRUE(gate->running()) << "the first save's end frees nothing of the second's";

    second.release();
    EXPECT_FALSE(gate->running()) << "the read after the write runs outside the gate";
    EXPECT_TRUE(second.ownsForm()) << "and still knows its form";
    const FormSaveGate::Opening opening = gate->opening();
    EXPECT_TRUE(opening.isCurrent());
    // The hold and the opening outlive the gate from here on and must still answer, with false.
    gate.reset();
    EXPECT_FALSE(second.ownsForm()) << "the view model that held the form is gone";
    EXPECT_FALSE(opening.isCurrent());
}
