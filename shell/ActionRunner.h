#pragma once

#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace brantel {

// Starts a view-model action that QML asked for and that nobody awaits. A failed request ends
// the action where it failed (also the last of a request's retried attempts): its text is shown
// through the messages and it goes no further (the error interceptor has logged each failed
// attempt once, with method, path and kind). A ShownFailure was shown where it arose and ends
// the action quietly. Anything else is a fault and goes to onUncaughtError.
template<typename T> void runAction(MessageStore &messages, QCoro::Task<T> &&task)
{
    [](MessageStore *messages, QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            co_await std::move(awaited);
        } catch (const TransportError &failure) {
            messages->showError(failure.text());
        } catch (const RetryFailedError &failure) {
            // The last of its attempts failed; each was logged as it failed.
            messages->showError(failure.text());
        } catch (const ShownFailure &) {
            // The user has seen it.
        } catch (...) {
            onUncaughtError(std::current_exception());
        }
    }(&messages, std::move(task));
}

// Starts an action that shows its own failures and passes some on: a failed request or a
// ShownFailure ends here without a second message; anything else is a fault and goes to
// onUncaughtError.
template<typename T> void runShown(QCoro::Task<T> &&task)
{
    [](QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            co_await std::move(awaited);
        } catch (const TransportError &) {
        } catch (const RetryFailedError &) {
        } catch (const ShownFailure &) {
        } catch (...) {
            onUncaughtError(std::current_exception());
        }
    }(std::move(task));
}

// In the handler of a failed action: the failure is shown while the action's owner lives, and
// passed on.
[[noreturn]] inline void showAndPassOn(bool ownerLives, MessageStore &messages)
{
    if (ownerLives)
        messages.showError(failureText(std::current_exception()));
    throw;
}

} // namespace brantel
