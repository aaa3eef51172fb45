/*
 * Keeps exceptions from leaving Qt's event dispatch: notify() passes each event through
 * callGuarded(), which hands what is thrown to onUncaughtError().
 */
#include "shell/GuardedZone.h"

#include "net/WorkGeneration.h"
#include "platform/Logger.h"

namespace brantel {

void onUncaughtError(const std::exception_ptr &error)
{
    // Work that ended with its company or session is no fault.
    if (isWorkEnded(error))
        return;
    logError(describeException(error));
}

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool callGuarded(const std::function<bool()> &call, bool fallback)
{
    try {
        return call();
    } catch (...) {
        onUncaughtError(std::current_exception());
        return fallback;
    }
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // With the default fallback, an event whose handler threw is reported to Qt as not handled.
    return callGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace brantel
