#include "platform/SnackbarQueue.h"

namespace brantel {

SnackbarQueue::SnackbarQueue(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    // A snackbar stays its whole duration.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        close();
        showNext();
    });
}

void SnackbarQueue::show(Snackbar snackbar)
{
    m_waiting.push_back(std::move(snackbar));
    if (!m_current)
        showNext();
}

void SnackbarQueue::closeAll()
{
    m_waiting.clear();
    close();
}

void SnackbarQueue::tap()
{
    if (m_current && m_current->onTap) {
        // The callback may show or close snackbars itself.
        const auto onTap = m_current->onTap;
        onTap();
    }
}

void SnackbarQueue::dismiss()
{
    if (m_current && m_current->dismissible) {
        close();
        showNext();
    }
}

void SnackbarQueue::close()
{
    if (!m_current)
        return;
    m_timer.stop();
    auto onClosed = std::move(m_current->onClosed);
    m_current.reset();
    emit currentChanged();
    if (onClosed)
        onClosed();
}

void SnackbarQueue::showNext()
{
    if (m_current || m_waiting.empty())
        return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (m_current->duration)
        m_timer.start(*m_current->duration);
    emit currentChanged();
}

} // namespace brantel
