/*
 * Takes a tap only while the throttle is open and no window runs, then starts a single-shot timer
 * that makes it busy. tryAccept announces the change to busy, and the timeout reaches endWindow,
 * which announces idle again. The shared throttles are separate objects, so a tap taken by one
 * does not block the others.
 */
#include "shell/TapThrottle.h"

namespace brantel {

using namespace std::chrono_literals;

TapThrottle::TapThrottle(std::chrono::milliseconds window, QObject *parent)
    : QObject(parent)
{
    m_window.setSingleShot(true);
    // A window that ended early would take a second tap it is there to drop.
    m_window.setTimerType(Qt::PreciseTimer);
    m_window.setInterval(window);
    connect(&m_window, &QTimer::timeout, this, &TapThrottle::endWindow);
}

TapThrottle &TapThrottle::tiles()
{
    static TapThrottle throttle(1s);
    return throttle;
}

TapThrottle &TapThrottle::buttons()
{
    static TapThrottle throttle(300ms);
    return throttle;
}

TapThrottle &TapThrottle::saveBar()
{
    static TapThrottle throttle(500ms);
    return throttle;
}

TapThrottle &TapThrottle::stepper()
{
    static TapThrottle throttle(900ms);
    return throttle;
}

std::chrono::milliseconds TapThrottle::window() const
{
    return m_window.intervalAsDuration();
}

ThrottlingStatus TapThrottle::status() const
{
    return isBusy() ? ThrottlingStatus::busy : ThrottlingStatus::idle;
}

bool TapThrottle::isBusy() const
{
    return m_window.isActive();
}

void TapThrottle::close()
{
    m_closed = true;
}

bool TapThrottle::tryAccept()
{
    // A dropped tap does not restart the window: at 300 ms, a tap at 0 drops one at 200 and leaves
    // one at 350 free to pass.
    if (m_closed || m_window.isActive())
        return false;
    m_window.start();
    // The timer already runs here, so a slot that reads status() sees busy.
    emit statusChanged();
    return true;
}

void TapThrottle::endWindow()
{
    if (!m_closed)
        emit statusChanged();
}

} // namespace brantel
