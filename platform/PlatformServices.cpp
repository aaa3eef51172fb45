/*
 * Makes the navigator and the snackbar queue on their first call and returns those same objects
 * afterwards.
 */
#include "platform/PlatformServices.h"

#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"

#include <QCoreApplication>
#include <QPointer>

namespace brantel {

namespace {

template<typename T> T &appOwned(QPointer<T> &holder)
{
    // QPointer turns null when the application object deletes its children, so the next call makes
    // a new instance.
    if (!holder)
        holder = new T(QCoreApplication::instance()); // owned by the application object
    return *holder;
}

} // namespace

Navigator &navigator()
{
    static QPointer<Navigator> instance;
    return appOwned(instance);
}

SnackbarQueue &snackbars()
{
    static QPointer<SnackbarQueue> instance;
    return appOwned(instance);
}

} // namespace brantel
