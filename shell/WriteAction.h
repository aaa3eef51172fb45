#pragma once

#include "net/WorkGeneration.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <utility>

namespace brantel {

// How an action that writes runs, beside runAction:
// - ActionGate and runOnce: an action runs once at a time. A call while its first run goes on
//   does nothing, however long the run takes, so one tap sends one request. A task starts when
//   it is made, so runOnce takes what makes it and calls that only when the gate is free.
// - refreshAfterWrite: the read that follows a write the backend took (a list reload, a row
//   refresh, an import before the reload). Its failure is shown as the read's own and ends
//   there: the write stays done, and the caller goes on as after a success.
//
//   void ReceiptViewModel::save() { runOnce(m_saving, m_messages, [this] { return submit(); }); }
//   co_await accepted(withLoading(api.createPaymentReceiptDraft(body)));   // the write
//   m_editingId = newId;                                                   // its saved state
//   m_messages.showSuccess(...);
//   co_await refreshAfterWrite(m_messages, loadList());                    // the read

// The running mark of one action. The mark is shared with the run, so a run that outlives its
// owner still clears it safely.
class ActionGate final
{
public:
    bool running() const { return *m_running; }

    // Marks the gate for the life of the returned hold; empty when a run goes on already.
    class Hold final
    {
    public:
        Hold() = default;
        explicit Hold(std::shared_ptr<bool> running)
            : m_running(std::move(running))
        {
            *m_running = true;
        }
        Hold(Hold &&other) noexcept
            : m_running(std::exchange(other.m_running, nullptr))
        {
        }
        Hold &operator=(Hold &&other) noexcept
        {
            std::swap(m_running, other.m_running);
            return *this;
        }
        ~Hold()
        {
            if (m_running)
                *m_running = false;
        }
        explicit operator bool() const { return bool(m_running); }
        // Frees the gate before the run ends, so that the read after a write runs outside it.
        void release() { const Hold ended = std::move(*this); }

    private:
        std::shared_ptr<bool> m_running;
    };

    Hold enter()
    {
        if (*m_running)
            return {};
        return Hold(m_running);
    }

private:
    std::shared_ptr<bool> m_running = std::make_shared<bool>(false);
};

namespace detail {

// Runs the task while the hold marks its gate (an ActionGate's, or a list pager's).
template<typename Hold, typename T> QCoro::Task<> heldBy(Hold hold, QCoro::Task<T> task)
{
    const Hold kept = std::move(hold);
    co_await std::move(task);
}

} // namespace detail

// Starts the action that start() makes, as runAction does, unless a run of it goes on; tells
// whether it started.
template<typename Start> bool runOnce(ActionGate &gate, MessageStore &messages, Start start)
{
    ActionGate::Hold hold = gate.enter();
    if (!hold)
        return false;
    runAction(messages, detail::heldBy(std::move(hold), start()));
    return true;
}

// The same for an action awaited by another: true when it ran, false when one ran already.
// A failure passes on. Name the callable in a local first: GCC 12 frees a lambda made inside the
// co_await expression too early.
template<typename Start> QCoro::Task<bool> awaitOnce(ActionGate &gate, Start start)
{
    ActionGate::Hold hold = gate.enter();
    if (!hold)
        co_return false;
    co_await start();
    co_return true;
}

// Awaits the read after a write. Its failed request is shown through the messages (once: a
// ShownFailure was shown already) and a fault goes to onUncaughtError; neither reaches the
// caller, whose write succeeded. A read that ended with its company or session ends the
// caller's action too: no later step of it goes out.
template<typename T> QCoro::Task<> refreshAfterWrite(MessageStore &messages, QCoro::Task<T> read)
{
    QPointer<MessageStore> shownTo(&messages);
    try {
        co_await std::move(read);
    } catch (const WorkEndedError &) {
        throw;
    } catch (...) {
        detail::endOnFailure(shownTo, std::current_exception());
    }
}

} // namespace brantel
