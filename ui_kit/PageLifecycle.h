#pragma once

#include "ui_kit/AppEnums.h"
#include "ui_kit/forms/DateRangePicking.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace brantel {

// The start and end steps of a page's state. When the page starts, its first load runs at
// once or after a one-shot 500 ms timer that the end cancels, so a page closed sooner never
// loads. The end steps (give controllers back, reset view-model state that outlives the page)
// run once, when the page ends; deactivation cancels a pending first load.
class PageLifecycle : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool immediate READ isImmediate WRITE setImmediate NOTIFY settingsChanged)
    Q_PROPERTY(
        int firstLoadDelay READ firstLoadDelay WRITE setFirstLoadDelay NOTIFY settingsChanged)
    Q_PROPERTY(bool firstLoadPending READ isFirstLoadPending NOTIFY stateChanged)
    Q_PROPERTY(bool firstLoadStarted READ isFirstLoadStarted NOTIFY stateChanged)
public:
    static constexpr std::chrono::milliseconds firstLoadTimer {500};

    explicit PageLifecycle(QObject *parent = nullptr);
    ~PageLifecycle() override;

    bool isImmediate() const { return m_immediate; }
    void setImmediate(bool immediate);
    // Milliseconds; below 0 for a page without a first load.
    int firstLoadDelay() const { return m_delay; }
    void setFirstLoadDelay(int milliseconds);
    bool isFirstLoadPending() const { return m_timer.isActive(); }
    bool isFirstLoadStarted() const { return m_loadStarted; }

    // C++ pages give their steps here; QML pages handle the signals.
    void setFirstLoad(std::function<void()> load) { m_load = std::move(load); }
    void addEndStep(std::function<void()> step) { m_endSteps.push_back(std::move(step)); }

    // The page starts (a C++ page calls it; a QML page starts when it is complete).
    Q_INVOKABLE void start();
    // Taken out of the window without ending: a pending first load is cancelled.
    Q_INVOKABLE void deactivate();
    // The page ends for good: the first load is cancelled and the end steps run once.
    Q_INVOKABLE void end();

    void classBegin() override { }
    void componentComplete() override { start(); }

signals:
    void settingsChanged();
    void stateChanged();
    void firstLoad();
    void deactivated();
    void ended();

private:
    void runFirstLoad();

    QTimer m_timer;
    bool m_immediate = false;
    int m_delay = static_cast<int>(firstLoadTimer.count());
    bool m_started = false;
    bool m_loadStarted = false;
    bool m_ended = false;
    std::function<void()> m_load;
    std::vector<std::function<void()>> m_endSteps;
};

// The date fields of a filter sheet opened on a view model's filter: the filter's own dates
// for a user-picked range (empty when one is missing), else the start and end of the period.
DateRangeTexts filterPrefillDates(DateRangeFilterType type, const std::optional<QDateTime> &start,
                                  const std::optional<QDateTime> &end,
                                  const QDateTime &now = QDateTime::currentDateTime());

} // namespace brantel
