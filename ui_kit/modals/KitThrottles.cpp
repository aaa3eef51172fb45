/*
 * Looks a throttle up by name and lets its tryAccept decide; a misspelt name falls through to
 * true, so that tap runs unthrottled.
 */
#include "ui_kit/modals/KitThrottles.h"

#include "shell/TapThrottle.h"

namespace brantel {

bool KitThrottles::accept(const QString &name) const
{
    if (name == u"tiles")
        return TapThrottle::tiles().tryAccept();
    if (name == u"buttons")
        return TapThrottle::buttons().tryAccept();
    if (name == u"saveBar")
        return TapThrottle::saveBar().tryAccept();
    if (name == u"stepper")
        return TapThrottle::stepper().tryAccept();
    return true;
}

} // namespace brantel
