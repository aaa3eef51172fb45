/*
 * Gates an action behind a countdown held in m_remaining: start refills it, each timer tick takes
 * one off, and confirm refuses until it reaches zero. Confirming and cancelling both stop the
 * timer and then request the close, but only confirming runs the action.
 */
#include "ui_kit/modals/CountdownConfirmation.h"

#include <algorithm>

namespace brantel {

// A negative count is raised to 0, which lets confirm succeed even before start.
CountdownConfirmation::CountdownConfirmation(int seconds, std::function<void()> onConfirm,
                                             std::chrono::milliseconds tick, QObject *parent)
    : QObject(parent)
    , m_seconds(std::max(seconds, 0))
    , m_remaining(m_seconds)
    , m_onConfirm(std::move(onConfirm))
{
    m_timer.setInterval(tick);
    // Precise, and so never ahead of the clock: the confirm button unlocks no sooner than the
    // seconds shown.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CountdownConfirmation::tick);
}

int CountdownConfirmation::seconds() const
{
    return m_seconds;
}

int CountdownConfirmation::remainingSeconds() const
{
    return m_remaining;
}

bool CountdownConfirmation::canConfirm() const
{
    return m_remaining == 0;
}

bool CountdownConfirmation::isRunning() const
{
    return m_timer.isActive();
}

void CountdownConfirmation::start()
{
    m_remaining = m_seconds;
    m_timer.start();
    emit remainingSecondsChanged();
}

bool CountdownConfirmation::confirm()
{
    if (m_remaining != 0)
        return false;
    if (m_onConfirm)
        m_onConfirm();
    stop();
    emit closeRequested();
    return true;
}

void CountdownConfirmation::cancel()
{
    stop();
    emit closeRequested();
}

void CountdownConfirmation::tick()
{
    // The timer outlives zero by one tick: from 2, the ticks give 1, then 0, and the third stops
    // it.
    if (m_remaining == 0) {
        stop();
        return;
    }
    --m_remaining;
    emit remainingSecondsChanged();
}

void CountdownConfirmation::stop()
{
    m_timer.stop();
}

} // namespace brantel
