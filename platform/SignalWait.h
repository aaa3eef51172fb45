#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace brantel {

// A wait for one emission of a signal. It ends once, whatever ends it: the signal (emitted once
// or many times in a row), the sender's end, or the end of the object that waits. It resumes its
// coroutine from the event loop, never inside the emit, and never once the awaiting frame has
// gone: the resumption is posted to an object of the wait itself, which takes it along when it
// goes.
template<class Sender, class Signal> class SignalWait
{
public:
    SignalWait(Sender *sender, Signal signal, const QObject *waiter)
        : m_sender(sender)
        , m_signal(signal)
        , m_waiter(const_cast<QObject *>(waiter))
        , m_guarded(waiter != nullptr)
    {
    }
    // Moved only before it waits, as co_await takes it; a wait under way stays where it is.
    SignalWait(SignalWait &&other) noexcept
        : m_sender(other.m_sender)
        , m_signal(other.m_signal)
        , m_waiter(other.m_waiter)
        , m_guarded(other.m_guarded)
    {
        Q_ASSERT(!other.m_context);
    }
    SignalWait(const SignalWait &) = delete;
    SignalWait &operator=(const SignalWait &) = delete;
    SignalWait &operator=(SignalWait &&) = delete;
    ~SignalWait()
    {
        for (const auto &connection : m_connections)
            QObject::disconnect(connection);
    }

    bool await_ready() const noexcept { return !m_sender || (m_guarded && !m_waiter); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_waiting = waiting;
        m_context = std::make_unique<QObject>();
        QObject *context = m_context.get();
        m_connections.push_back(
            QObject::connect(m_sender.data(), m_signal, context, [this] { end(true); }));
        m_connections.push_back(QObject::connect(m_sender.data(), &QObject::destroyed, context,
                                                 [this] { end(false); }));
        if (m_waiter)
            m_connections.push_back(QObject::connect(m_waiter.data(), &QObject::destroyed, context,
                                                     [this] { end(false); }));
    }

    // Whether the signal came while the waiter (when one was named) still lives.
    bool await_resume() const noexcept { return m_signalled && (!m_guarded || m_waiter); }

private:
    void end(bool signalled)
    {
        if (m_ended)
            return;
        m_ended = true;
        m_signalled = signalled;
        for (const auto &connection : m_connections)
            QObject::disconnect(connection);
        m_connections.clear();
        QMetaObject::invokeMethod(
            m_context.get(), [waiting = m_waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }

    QPointer<Sender> m_sender;
    Signal m_signal;
    QPointer<QObject> m_waiter;
    bool m_guarded;
    bool m_ended = false;
    bool m_signalled = false;
    std::coroutine_handle<> m_waiting;
    std::unique_ptr<QObject> m_context;
    std::vector<QMetaObject::Connection> m_connections;
};

// co_await waitForSignal(sender, &Sender::signal, waiter): true when the signal came, false
// when the sender or the waiter (none: nobody) went first. A null sender ends it at once.
template<class Sender, class Signal>
SignalWait<Sender, Signal> waitForSignal(Sender *sender, Signal signal,
                                         const QObject *waiter = nullptr)
{
    return SignalWait<Sender, Signal>(sender, signal, waiter);
}

} // namespace brantel
