#pragma once

#include "net/TransportError.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"

#include <qcoro/qcorotask.h>

#include <utility>

namespace brantel {

// Starts a view-model action that QML asked for and that nobody awaits. A failed request ends
// the action where it failed: its text is shown through the messages and it goes no further
// (the error interceptor has logged it once, with method, path and kind). Anything else is a
// fault and goes to onUncaughtError.
template<typename T> void runAction(MessageStore &messages, QCoro::Task<T> &&task)
{
    [](MessageStore *messages, QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            co_await std::move(awaited);
        } catch (const TransportError &failure) {
            messages->showError(failure.text());
        } catch (...) {
            onUncaughtError(std::current_exception());
        }
    }(&messages, std::move(task));
}

} // namespace brantel
