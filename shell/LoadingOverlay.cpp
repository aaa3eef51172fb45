/*
 * Keeps the counters and the shown flag behind the loading overlay; depth and layers change
 * independently of each other, so whoever calls enter() or insertLayers() also owes the matching
 * leave() or removeLayers().
 */
#include "shell/LoadingOverlay.h"

namespace brantel {

void LoadingOverlay::attachHost()
{
    ++m_hosts;
}

void LoadingOverlay::detachHost()
{
    if (m_hosts > 0)
        --m_hosts;
}

void LoadingOverlay::enter()
{
    ++m_depth;
    emit depthChanged();
}

void LoadingOverlay::leave()
{
    if (m_depth == 0)
        return;
    --m_depth;
    emit depthChanged();
}

void LoadingOverlay::insertLayers()
{
    if (m_shown)
        return;
    m_shown = true;
    ++m_timesShown;
    emit shownChanged();
}

void LoadingOverlay::removeLayers()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}

} // namespace brantel
