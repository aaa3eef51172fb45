#pragma once

#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "net/WorkGeneration.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace brantel {

// How a view-model action shows a failure and ends, in two parts:
// - runAction starts an action that QML asked for and that nobody awaits. It shows a failed
//   request (also the last of a request's retried attempts) through the messages, ends quietly
//   on a ShownFailure, and sends anything else, a fault, to onUncaughtError (a shown fault too).
//   runInBackground is the same runner for work whose failed requests nobody is shown.
// - showOnFailure marks a step of an action whose failure is shown right there: while the owner
//   lives, with the given text or else the failure's own. The action then ends with a
//   ShownFailure, which nobody shows again; a caller that tells failure kinds apart catches it
//   and asks it (ShownFailure::isA). A step that needs neither another text, the owner check nor
//   a caller that sees it shown needs no mark: the runner shows it.
// The error interceptor has logged each failed request once, with method, path and kind.
//
//   void StockViewModel::submitForm() { runAction(m_messages, submit()); }  // an invokable
//   co_await showOnFailure(self, m_messages, withLoading(api.createStock(body)));  // a step

namespace detail {

inline bool isRequestFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError &) {
        return true;
    } catch (const RetryFailedError &) {
        return true;
    } catch (...) {
        return false;
    }
}

template<typename T>
QCoro::Task<T> showOnFailure(QPointer<const QObject> owner, bool ownerGiven,
                             QPointer<MessageStore> messages, QCoro::Task<T> step, QString text)
{
    try {
        co_return co_await std::move(step);
    } catch (const ShownFailure &) {
        throw;
    } catch (const WorkEndedError &) {
        throw; // its company or session is gone: nothing to show
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (text.isEmpty())
            text = failureText(failure);
        // A message store gone while the step ran (the app closing) is told nothing.
        if ((!ownerGiven || owner) && messages)
            messages->showError(text);
        throw ShownFailure(text, failure);
    }
}

} // namespace detail

// Whether what was shown was a failed request, which a step may go on past, rather than a fault.
inline bool isShownRequestFailure(const ShownFailure &shown)
{
    return shown.failure() && detail::isRequestFailure(shown.failure());
}

namespace detail {

// How an action ends on a failure: a failed request is shown (without messages, nothing is),
// a shown one is not shown again, and a fault goes to onUncaughtError.
inline void endOnFailure(const QPointer<MessageStore> &messages, const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const WorkEndedError &) {
        // Ended with its company or session: quietly.
    } catch (const TransportError &error) {
        if (messages)
            messages->showError(error.text());
    } catch (const RetryFailedError &error) {
        if (messages)
            messages->showError(error.text());
    } catch (const ShownFailure &shown) {
        if (shown.failure() && !detail::isRequestFailure(shown.failure()))
            onUncaughtError(shown.failure());
    } catch (...) {
        onUncaughtError(std::current_exception());
    }
}

// Without messages, a failed request ends the task quietly.
template<typename T> void run(MessageStore *messages, QCoro::Task<T> &&task)
{
    [](QPointer<MessageStore> messages, QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            co_await std::move(awaited);
        } catch (...) {
            endOnFailure(messages, std::current_exception());
        }
    }(QPointer<MessageStore>(messages), std::move(task));
}

} // namespace detail

template<typename T> void runAction(MessageStore &messages, QCoro::Task<T> &&task)
{
    detail::run(&messages, std::move(task));
}

// The same runner for background work whose failed requests the user need not see (a refresh,
// a look-up the page does without): they end it quietly, a ShownFailure too; a fault is logged.
template<typename T> void runInBackground(QCoro::Task<T> &&task)
{
    detail::run(static_cast<MessageStore *>(nullptr), std::move(task));
}

// The step's failure is shown while the owner lives; an empty text shows the failure's own.
template<typename T>
QCoro::Task<T> showOnFailure(const QObject *owner, MessageStore &messages, QCoro::Task<T> step,
                             const QString &text = {})
{
    return detail::showOnFailure(QPointer<const QObject>(owner), true, &messages, std::move(step),
                                 text);
}

// The same for a step of a store or a service, which shows its failure whoever waits for it.
template<typename T>
QCoro::Task<T> showOnFailure(MessageStore &messages, QCoro::Task<T> step, const QString &text = {})
{
    return detail::showOnFailure(QPointer<const QObject>(), false, &messages, std::move(step),
                                 text);
}

} // namespace brantel
