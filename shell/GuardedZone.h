#pragma once

#include <QApplication>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

namespace brantel {

// Handler of every error that no caller caught: written to the log at error
// level, without a stack trace.
void onUncaughtError(const std::exception_ptr &error);

// Runs the call; an exception it throws goes to onUncaughtError and the
// fallback value is returned instead.
bool callGuarded(const std::function<bool()> &call, bool fallback = false);

// The application object: an exception that escapes an event handler ends in
// onUncaughtError instead of ending the process.
class GuardedApplication final : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Starts a coroutine that nobody awaits; what it throws is logged.
template<typename T> void runGuarded(QCoro::Task<T> &&task)
{
    [](QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            co_await std::move(awaited);
        } catch (...) {
            onUncaughtError(std::current_exception());
        }
    }(std::move(task));
}

} // namespace brantel
