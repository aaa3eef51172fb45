#include "ui_kit/lists/SearchDebounce.h"

namespace brantel {

SearchDebounce::SearchDebounce(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    // The text searched is one that stayed unchanged for the whole delay.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(400);
    connect(&m_timer, &QTimer::timeout, this, [this] { emit search(m_text); });
}

void SearchDebounce::setDelay(int milliseconds)
{
    if (milliseconds == m_timer.interval())
        return;
    m_timer.setInterval(milliseconds);
    emit delayChanged();
}

void SearchDebounce::schedule(const QString &text)
{
    m_text = text;
    m_timer.start();
}

} // namespace brantel
