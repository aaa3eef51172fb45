/*
 * Keeps the wanted running state in m_running apart from the QTimer, so that QML can set it before
 * the interval is known; componentComplete then starts the QTimer.
 */
#include "ui_kit/PreciseTimer.h"

namespace brantel {

PreciseTimer::PreciseTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PreciseTimer::fire);
}

void PreciseTimer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    // The new interval counts from now, whatever part of the old one has passed.
    if (m_timer.isActive())
        m_timer.start(m_interval);
    emit intervalChanged();
}

void PreciseTimer::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    if (!running)
        m_timer.stop();
    else if (m_complete)
        m_timer.start(m_interval);
    emit runningChanged();
}

void PreciseTimer::setRepeat(bool repeat)
{
    if (repeat == m_repeat)
        return;
    m_repeat = repeat;
    emit repeatChanged();
}

void PreciseTimer::restart()
{
    const bool wasRunning = m_running;
    m_running = true;
    if (m_complete)
        m_timer.start(m_interval);
    if (!wasRunning)
        emit runningChanged();
}

void PreciseTimer::componentComplete()
{
    m_complete = true;
    if (m_running)
        m_timer.start(m_interval);
}

void PreciseTimer::fire()
{
    // A one-shot run ends before triggered goes out, so a handler may start the timer again
    // without the new run being stopped here.
    if (!m_repeat) {
        m_timer.stop();
        m_running = false;
        emit runningChanged();
    }
    emit triggered();
}

} // namespace brantel
