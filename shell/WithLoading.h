#pragma once

#include "net/WorkGeneration.h"
#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <optional>
#include <utility>

namespace brantel {

namespace detail {

// The overlay's turn of one task: its layers and one count of depth, taken when the delay
// passes while the task still runs and no overlay is up, given back however the task ends.
class OverlayTurn final
{
public:
    explicit OverlayTurn(LoadingOverlay &overlay)
        : m_overlay(&overlay)
    {
    }
    ~OverlayTurn()
    {
        // The depth goes back before the layers leave.
        if (m_taken && m_overlay) {
            m_overlay->leave();
            m_overlay->removeLayers();
        }
    }
    OverlayTurn(const OverlayTurn &) = delete;
    OverlayTurn &operator=(const OverlayTurn &) = delete;

    void take()
    {
        if (m_taken || !m_overlay || !m_overlay->hasHost() || m_overlay->depth() > 0)
            return;
        m_taken = true;
        m_overlay->insertLayers();
        m_overlay->enter();
    }

private:
    QPointer<LoadingOverlay> m_overlay;
    bool m_taken = false;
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

// Awaits a task that is already running and hands back its result, or its failure unchanged,
// once the overlay delay has passed, and no sooner even when the task had already ended. A task
// still running then covers the window until it ends; one that ended shows nothing. Tasks whose
// delay passes while an overlay is up, or before a window is there, only wait for themselves.
template<typename T> QCoro::Task<T> withLoading(QCoro::Task<T> task)
{
    // The action goes on only under the company and session it started under.
    const std::optional<WorkGeneration> since = workGenerationToBind();
    QPointer<LoadingOverlay> overlay(&serviceLocator().get<LoadingOverlay>());
    const detail::OverlayTask running(*overlay);
    // Precise, so that the answer never comes before the delay has passed.
    QTimer delay;
    delay.setTimerType(Qt::PreciseTimer);
    delay.setSingleShot(true);
    delay.start(LoadingOverlay::delay);
    co_await delay;
    // The app's state went while the delay ran (a test's end): its callers, made of that
    // state, are not resumed.
    if (!overlay)
        co_await std::suspend_always {};
    std::optional<detail::OverlayTurn> turn;
    if (!task.isReady()) {
        turn.emplace(*overlay);
        turn->take();
    }
    co_return co_await withinWork(since, std::move(task));
}

} // namespace brantel
