/*
 * Holds the state of one modal and signals its changes, while removing it is left to its owner.
 * The setters return early on an unchanged value, so bindings hear real changes only. Leaving and
 * closed go one way: nothing here resets them.
 */
#include "ui_kit/modals/ModalRoute.h"

#include <algorithm>

namespace brantel {

ModalRoute::ModalRoute(Kind kind, QUrl source, QQmlComponent *component, QVariantMap properties,
                       bool barrierDismissible, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_source(std::move(source))
    , m_component(component)
    , m_properties(std::move(properties))
    , m_barrierDismissible(barrierDismissible)
    // Dialogs dim the page with black at 0x8A; sheets with the same standard scrim.
    , m_barrierColor(0, 0, 0, 0x8A)
{
}

void ModalRoute::setCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    emit coveredChanged();
}

void ModalRoute::setClosesOnBack(bool closes)
{
    if (m_closesOnBack == closes)
        return;
    m_closesOnBack = closes;
    emit closesOnBackChanged();
}

void ModalRoute::setBarrierColor(const QColor &color)
{
    if (color == m_barrierColor)
        return;
    m_barrierColor = color;
    emit barrierColorChanged();
}

void ModalRoute::setLeaveDuration(int milliseconds)
{
    // A negative duration counts as 0, so -50 on a new route changes nothing and emits nothing.
    milliseconds = std::max(0, milliseconds);
    if (milliseconds == m_leaveDuration)
        return;
    m_leaveDuration = milliseconds;
    emit leaveDurationChanged();
}

void ModalRoute::setLeaving()
{
    if (m_leaving)
        return;
    m_leaving = true;
    emit leavingChanged();
}

void ModalRoute::notifyClosed()
{
    if (m_closed)
        return;
    // Set before the callback runs, so a callback that leads back here cannot run it twice.
    m_closed = true;
    if (m_onClosed) {
        const BoundWork underItsWork(m_openedIn);
        m_onClosed();
    }
}

} // namespace brantel
