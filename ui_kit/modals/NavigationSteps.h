#pragma once

#include "platform/Navigator.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

// Leaves the current page after a completed action. The kit's back step would only close a
// message bar that happens to show, and leave the page open.
inline void leavePage(Navigator &navigator)
{
    if (navigator.canPop())
        navigator.pop();
}

// Opens a route on top unless it is already the current one.
inline void pushOnce(Navigator &navigator, const QString &route)
{
    if (navigator.currentRoute() != route)
        navigator.pushNamed(route);
}

// Closes the sheet or dialog on top, whatever message bar shows.
inline void closeTopModal(ModalStack &modals)
{
    if (modals.count() > 0)
        modals.closeTop();
}

} // namespace brantel
