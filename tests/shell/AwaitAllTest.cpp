/*
 * Drives awaitAll with three coroutines whose order of ending the test dictates, and checks that
 * it ends after the last of them and rethrows the failure that came first in time, not first in
 * the list. Each coroutine sleeps on the timer in its Gated, while watch awaits the combined task
 * and writes into an Outcome that the test polls as it runs the event loop. The coroutines hold
 * raw pointers to the Gated objects and the Outcome, so these must outlive them.
 */
#include "shell/AwaitAll.h"
#include "tests/support/TestAwait.h"

#include <qcoro/qcorotimer.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

using namespace brantel;
using namespace brantel::test;

namespace {

// A task that waits for its gate to open, then ends or fails with its name; the test opens the
// gates in the order it wants the tasks to end.
struct Gated
{
    const char *name;
    bool fails;
    QTimer gate;
    bool ended = false;

    Gated(const char *name, bool fails)
        : name(name)
        , fails(fails)
    {
        gate.setSingleShot(true);
        // The gate has to be running before run() awaits it, since waiting on an inactive timer
        // returns at once. An hour is far longer than the test, so in practice open() is what ends
        // the wait.
        gate.start(std::chrono::hours(1));
    }

    void open() { gate.start(0); }
};

QCoro::Task<> run(Gated *task)
{
    co_await qCoro(task->gate).waitForTimeout();
    // Set before the throw, so the test sees a failing task end just as it sees one that succeeds.
    task->ended = true;
    if (task->fails)
        throw std::runtime_error(task->name);
}

struct Outcome
{
    bool done = false;
    std::string failure;
};

QCoro::Task<> watch(QCoro::Task<> all, Outcome *outcome)
{
    try {
        co_await std::move(all);
    } catch (const std::runtime_error &failure) {
        outcome->failure = failure.what();
    }
    outcome->done = true;
}

} // namespace

TEST(AwaitAll, WaitsForEveryTaskAndPassesOnTheFailureThatCameFirst)
{
    struct Case
    {
        const char *name;
        std::array<bool, 3> fails;
        std::array<int, 3> endOrder; // the tasks' indexes, in the order they end
        std::string failure;
    };
    const Case cases[] = {
        {"none fails", {false, false, false}, {2, 0, 1}, ""},
        {"the last in the list fails first", {true, false, true}, {2, 1, 0}, "c"},
        {"one fails before the others end", {false, true, false}, {1, 0, 2}, "b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The third task is the variable d but carries the name "c", which is the text its failure
        // brings.
        Gated a {"a", c.fails[0]}, b {"b", c.fails[1]}, d {"c", c.fails[2]};
        Gated *tasks[] = {&a, &b, &d};
        std::vector<QCoro::Task<>> running;
        for (Gated *task : tasks)
            running.push_back(run(task));
        Outcome outcome;
        watch(awaitAll(std::move(running)), &outcome);

        for (int i = 0; i < 3; ++i) {
            Gated &next = *tasks[c.endOrder[i]];
            next.open();
            ASSERT_TRUE(waitUntil([&] { return next.ended; }));
            if (i < 2) {
                // Gives an awaitAll that finishes too early, for instance on the first failure,
                // time to show itself before the check.
                spinFor(std::chrono::milliseconds(5));
                EXPECT_FALSE(outcome.done) << "ended while a task still ran";
            }
        }
        ASSERT_TRUE(waitUntil([&] { return outcome.done; }));
        EXPECT_EQ(outcome.failure, c.failure);
    }
}

TEST(AwaitAll, NoTasksEndAtOnce)
{
    Outcome outcome;
    watch(awaitAll({}), &outcome);
    // No event loop runs between the call and this check, so an empty list must complete without
    // suspending.
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.failure, "");
}
