#pragma once

#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <QPointer>
#include <QTimer>

#include <utility>

namespace brantel {

namespace detail {

// Scope of the overlay's layers: in on construction, out however the task ends.
class OverlayLayers final
{
public:
    explicit OverlayLayers(LoadingOverlay &overlay)
        : m_overlay(overlay)
    {
        m_overlay.insertLayers();
    }
    ~OverlayLayers() { m_overlay.removeLayers(); }
    OverlayLayers(const OverlayLayers &) = delete;
    OverlayLayers &operator=(const OverlayLayers &) = delete;

private:
    LoadingOverlay &m_overlay;
};

// One count of the overlay depth, given back exactly once.
class OverlayDepth final
{
public:
    explicit OverlayDepth(LoadingOverlay &overlay)
        : m_overlay(overlay)
    {
        m_overlay.enter();
    }
    ~OverlayDepth() { m_overlay.leave(); }
    OverlayDepth(const OverlayDepth &) = delete;
    OverlayDepth &operator=(const OverlayDepth &) = delete;

private:
    LoadingOverlay &m_overlay;
};

// One running task, counted from its start to its end.
class OverlayTask final
{
public:
    explicit OverlayTask(LoadingOverlay &overlay)
        : m_overlay(&overlay)
    {
        overlay.taskStarted();
    }
    ~OverlayTask()
    {
        if (m_overlay)
            m_overlay->taskEnded();
    }
    OverlayTask(const OverlayTask &) = delete;
    OverlayTask &operator=(const OverlayTask &) = delete;

private:
    QPointer<LoadingOverlay> m_overlay;
};

} // namespace detail

// Awaits a task that is already running and covers the window while it runs longer than the
// overlay delay. The answer always comes through the delay, so it never arrives sooner, even
// for a task that had finished; a failure of the task reaches the caller unchanged. Tasks
// started while an overlay is up only wait for themselves.
template<typename T> QCoro::Task<T> withLoading(QCoro::Task<T> task)
{
    const detail::OverlayTask running(serviceLocator().get<LoadingOverlay>());
    // Precise, so that the answer never comes before the delay has passed.
    QTimer delay;
    delay.setTimerType(Qt::PreciseTimer);
    delay.setSingleShot(true);
    delay.start(LoadingOverlay::delay);
    co_await delay;
    LoadingOverlay &overlay = serviceLocator().get<LoadingOverlay>();
    // A task that is already done would only flash the layers for no frame.
    if (!overlay.hasHost() || overlay.depth() > 0 || task.isReady())
        co_return co_await std::move(task);
    // Declared in this order so that the depth goes back before the layers leave.
    detail::OverlayLayers layers(overlay);
    detail::OverlayDepth depth(overlay);
    co_return co_await std::move(task);
}

} // namespace brantel
