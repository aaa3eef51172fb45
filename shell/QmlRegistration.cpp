/*
 * Makes the shell's C++ objects reachable from QML under "Brantel.Shell". Most come from the
 * service locator; the screen scale is the exception, made by screenScale() on first call and
 * shared by C++ and QML.
 */
#include "shell/QmlRegistration.h"

#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/AppVersionStore.h"
#include "shell/LanguageStore.h"
#include "shell/LoadingStore.h"
#include "shell/MessageStore.h"
#include "shell/ScreenScale.h"
#include "shell/SplashService.h"
#include "shell/ThemeStore.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace brantel {

namespace {

// An engine takes ownership of an object that a singleton callback returns unless told otherwise,
// and would delete the scale while C++ still uses it.
template<typename T> QObject *keepCppOwned(T &object)
{
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    return &object;
}

template<typename T> void registerFromLocator(const char *name)
{
    registerLocatorSingleton<T>("Brantel.Shell", name);
}

} // namespace

ScreenScale &screenScale()
{
    // The pointer clears itself when the application deletes the scale, so a call under a later
    // application object builds a new one rather than returning a dangling reference.
    static QPointer<ScreenScale> instance;
    if (!instance)
        instance = new ScreenScale(QCoreApplication::instance()); // owned by the application
    return *instance;
}

void registerQmlTypes()
{
    // The registration is for the whole process, so a repeated call does nothing.
    static bool done = false;
    if (done)
        return;
    done = true;
    registerFromLocator<Navigator>("Navigator");
    registerFromLocator<SnackbarQueue>("Snackbars");
    qmlRegisterSingletonType<ScreenScale>(
        "Brantel.Shell", 1, 0, "ScreenScale",
        [](QQmlEngine *, QJSEngine *) { return keepCppOwned(screenScale()); });
    registerFromLocator<LanguageStore>("Language");
    registerFromLocator<ThemeStore>("Theme");
    registerFromLocator<MessageStore>("Messages");
    registerFromLocator<LoadingStore>("Loading");
    registerFromLocator<AppVersionStore>("AppVersion");
    registerFromLocator<SplashService>("Splash");
}

} // namespace brantel
