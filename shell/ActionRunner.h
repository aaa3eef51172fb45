#pragma once

#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"

#include <qcoro/qcorotask.h>

#include <utility>

namespace brantel {

// Starts a view-model action that QML asked for and that nobody awaits. A failed request ends
// the action where it failed (also the last of a request's retried attempts): its text is shown
// through the messages and it goes no further (the error interceptor has logged each failed
// attempt once, with method, path and kind). Anything else is a
// fault and goes to onUncaughtError.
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
        } catch (...) {
            onUncaughtError(std::current_exception());
        }
    }(&messages, std::move(task));
}

} // namespace brantel
