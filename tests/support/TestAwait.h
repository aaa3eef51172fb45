#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brantel::test {

using namespace std::chrono_literals;

// How a wait counts its time: a turn of the event loop counts as long as it lasted, less the
// time the thread stood waiting for a processor (a machine busy with other work), and at most
// `longestTurn` (a page built meanwhile). So a wait gives its condition as many turns on a
// loaded machine as on an idle one; a condition that never comes is given up after at most
// `patience` times the wait's time.
struct WaitClock
{
    static constexpr std::chrono::milliseconds tick {5};
    static constexpr std::chrono::milliseconds longestTurn {50};
    static constexpr int patience = 6;

    // Milliseconds the calling thread has waited for a processor so far; 0 where the system
    // does not say.
    static double processorWaitMs()
    {
        std::FILE *stats = std::fopen("/proc/thread-self/schedstat", "r");
        if (!stats)
            return 0;
        unsigned long long running = 0;
        unsigned long long waiting = 0;
        const int read = std::fscanf(stats, "%llu %llu", &running, &waiting);
        std::fclose(stats);
        return read == 2 ? static_cast<double>(waiting) / 1e6 : 0;
    }
};

// Runs the event loop until the condition holds or the time is up (counted as WaitClock says).
inline bool waitUntil(const std::function<bool()> &condition,
                      std::chrono::milliseconds timeout = 5s)
{
    QElapsedTimer clock;
    clock.start();
    const double latest = double(WaitClock::patience) * double(timeout.count());
    double counted = 0;
    double turnStart = 0;
    double waitedBefore = WaitClock::processorWaitMs();
    // The tick wakes the wait for conditions that change with the clock alone; between events
    // the wait sleeps, so that a test waiting out a delay leaves the processor to other tests.
    QTimer tick;
    tick.start(WaitClock::tick);
    while (!condition()) {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        const double waited = WaitClock::processorWaitMs();
        const double turn = std::max(0.0, now - turnStart - (waited - waitedBefore));
        counted += std::min(turn, double(WaitClock::longestTurn.count()));
        turnStart = now;
        waitedBefore = waited;
        if (counted >= double(timeout.count()) || now >= latest)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Lets the event loop run for a while, e.g. to see that nothing happens.
inline void spinFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets the event loop run for a while, then takes the step in the turn the while ends: the
// step keeps its place among the app's timers by their ends, as a user's tap that long after now
// would, however late a busy machine wakes (after a plain spin of that length the test's next
// line may come only after timers due later have fired too). A step that looks at what it
// checks right away sees the app as it stands at that moment.
inline void spinThen(std::chrono::milliseconds duration, const std::function<void()> &step)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        step();
        loop.quit();
    });
    timer.start(duration);
    loop.exec();
}

class AwaitTimeout : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Awaits a coroutine from a test: its result, or what it threw; a coroutine
// that does not finish in time throws AwaitTimeout.
template<typename T> T awaitTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = 10s)
{
    // Shared with the runner, which may outlive a test that timed out.
    struct State
    {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
        std::exception_ptr error;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    [](QCoro::Task<T> awaited, std::shared_ptr<State> state) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(awaited);
                state->result = true;
            } else {
                state->result = co_await std::move(awaited);
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    }(std::move(task), state);
    if (!waitUntil([&] { return state->done; }, timeout))
        throw AwaitTimeout("the awaited task did not finish in time");
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->result);
}

} // namespace brantel::test
