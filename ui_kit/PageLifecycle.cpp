#include "ui_kit/PageLifecycle.h"

#include "ui_kit/format/DateHelpers.h"

namespace brantel {

PageLifecycle::PageLifecycle(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    // Precise: a coarse timer may fire up to a twentieth early, and a page closed before its
    // delay has passed never loads.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PageLifecycle::runFirstLoad);
}

PageLifecycle::~PageLifecycle()
{
    m_timer.stop();
    // Only the C++ steps run here: a QML page's own handlers are gone with it.
    if (!m_ended)
        for (const auto &step : m_endSteps)
            step();
}

void PageLifecycle::setImmediate(bool immediate)
{
    m_immediate = immediate;
    emit settingsChanged();
}

void PageLifecycle::setFirstLoadDelay(int milliseconds)
{
    m_delay = milliseconds;
    emit settingsChanged();
}

void PageLifecycle::start()
{
    if (m_started || m_ended)
        return;
    m_started = true;
    if (m_immediate) {
        runFirstLoad();
        return;
    }
    if (m_delay < 0)
        return;
    m_timer.start(m_delay);
    emit stateChanged();
}

void PageLifecycle::runFirstLoad()
{
    m_loadStarted = true;
    emit stateChanged();
    if (m_load)
        m_load();
    emit firstLoad();
}

void PageLifecycle::deactivate()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        emit stateChanged();
    }
    emit deactivated();
}

void PageLifecycle::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer.stop();
    emit stateChanged();
    for (const auto &step : m_endSteps)
        step();
    emit ended();
}

DateRangeTexts filterPrefillDates(DateRangeFilterType type, const std::optional<QDateTime> &start,
                                  const std::optional<QDateTime> &end, const QDateTime &now)
{
    if (type == DateRangeFilterType::other)
        return {start ? dateOnlyText(*start) : QString(), end ? dateOnlyText(*end) : QString()};
    return {dateOnlyText(dateRangeStartDate(type, now)), dateOnlyText(dateRangeEndDate(type, now))};
}

} // namespace brantel
