#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace brantel {

// Runs an effect some time after a watched value changed, when the value then
// differs from the one seen at the previous run. Changes inside the delay are
// taken by that one run; nothing runs at construction.
template<typename T> class DelayedReaction final
{
public:
    DelayedReaction(std::function<T()> read, std::chrono::milliseconds delay,
                    std::function<void(const T &)> effect)
        : m_read(std::move(read))
        , m_effect(std::move(effect))
        , m_seen(m_read())
    {
        m_timer.setSingleShot(true);
        // The effect runs no sooner than its delay.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(delay);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { run(); });
    }

    // Call on every change of the watched value.
    void changed()
    {
        if (!m_timer.isActive())
            m_timer.start();
    }

private:
    void run()
    {
        T value = m_read();
        if (value == m_seen)
            return;
        m_seen = value;
        m_effect(m_seen);
    }

    std::function<T()> m_read;
    std::function<void(const T &)> m_effect;
    T m_seen;
    QTimer m_timer;
};

} // namespace brantel
