#pragma once

#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "platform/Navigator.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

// Starts an action that shows its own failures and passes some on: a failed request ends here
// without a second message; anything else is a fault and goes to onUncaughtError.
template<typename T> void runShown(QCoro::Task<T> &&task)
{
    [](QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            co_await std::move(awaited);
        } catch (const TransportError &) {
        } catch (const RetryFailedError &) {
        } catch (...) {
            onUncaughtError(std::current_exception());
        }
    }(std::move(task));
}

// Opens a route on top unless it is already the current one.
inline void pushOnce(Navigator &navigator, const QString &route)
{
    if (navigator.currentRoute() != route)
        navigator.pushNamed(route);
}

// In the handler of a failed action: the failure is shown while the action's owner lives, and
// passed on.
[[noreturn]] inline void showAndPassOn(bool ownerLives, MessageStore &messages)
{
    if (ownerLives)
        messages.showError(failureText(std::current_exception()));
    throw;
}

inline std::optional<std::string> idOf(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
}

} // namespace brantel

namespace brantel {

// Runs loads side by side and waits for all of them; the first failure is passed on after.
inline QCoro::Task<> awaitAll(std::vector<QCoro::Task<>> loads)
{
    std::exception_ptr first;
    std::vector<QCoro::Task<>> caught;
    auto guard = [](QCoro::Task<> task, std::exception_ptr *failure) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            if (!*failure)
                *failure = std::current_exception();
        }
    };
    for (auto &load : loads)
        caught.push_back(guard(std::move(load), &first));
    for (auto &task : caught)
        co_await std::move(task);
    if (first)
        std::rethrow_exception(first);
}

} // namespace brantel
