#pragma once

#include <QObject>

#include <chrono>

namespace brantel {

// The window-wide loading overlay's state: how many tasks run under the overlay that is on
// screen, whether its layers are in the window, and whether a window is there to show them.
// Everything is read and written on the UI event loop only.
class LoadingOverlay final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
public:
    static constexpr std::chrono::milliseconds delay {250};

    int depth() const { return m_depth; }
    bool isShown() const { return m_shown; }
    bool hasHost() const { return m_hosts > 0; }
    // How many times the layers came up; tests see whether a short task ever showed them.
    int timesShown() const { return m_timesShown; }
    // Tasks awaited under the overlay that have not ended, whether their layers are up yet or
    // not: a page is settled once none runs.
    int running() const { return m_running; }
    void taskStarted() { ++m_running; }
    void taskEnded()
    {
        if (m_running > 0)
            --m_running;
    }

    // The window's overlay layer announces itself when it is made and leaves when it goes.
    Q_INVOKABLE void attachHost();
    Q_INVOKABLE void detachHost();

    void enter();
    void leave();
    void insertLayers();
    void removeLayers();

signals:
    void shownChanged();
    void depthChanged();

private:
    int m_depth = 0;
    int m_hosts = 0;
    int m_timesShown = 0;
    int m_running = 0;
    bool m_shown = false;
};

} // namespace brantel
