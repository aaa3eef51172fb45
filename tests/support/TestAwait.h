#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brantel::test {

using namespace std::chrono_literals;

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition,
                      std::chrono::milliseconds timeout = 5s)
{
    QDeadlineTimer deadline(timeout);
    // The tick wakes the wait for conditions that change with the clock alone; between events
    // the wait sleeps, so that a test waiting out a delay leaves the processor to other tests.
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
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
