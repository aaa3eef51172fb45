/*
 * Publishes the app's shared C++ objects as singletons of the QML module Brantel.App 1.0.
 * Registration only stores a factory under each name; the object is fetched when an engine first
 * needs it and stays owned by C++. registerQmlTypes() is the entry point and brings in the kit's
 * types as well.
 */
#include "QmlRegistration.h"

#include "KitQml.h"
#include "LanguageStore.h"
#include "LoadingStore.h"
#include "MessageStore.h"
#include "Navigator.h"
#include "PlatformServices.h"
#include "ScreenScale.h"
#include "ServiceLocator.h"
#include "SnackbarQueue.h"
#include "ThemeStore.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace brantel {

namespace {

template<typename T>
QObject *keepCppOwned(T &object)
{
    // Without this the engine would own what the factory returns and delete it on its own
    // shutdown.
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    return &object;
}

template<typename T>
void registerFromLocator(const char *name)
{
    // The lookup runs inside the factory, so T has to be in the locator by the first use from QML,
    // not yet at registration.
    qmlRegisterSingletonType<T>("Brantel.App", 1, 0, name, [](QQmlEngine *, QJSEngine *) {
        return keepCppOwned(serviceLocator().get<T>());
    });
}

} // namespace

ScreenScale &screenScale()
{
    // The QPointer turns null when the application deletes the object, so a later application gets
    // a new one and not a dangling reference.
    static QPointer<ScreenScale> instance;
    if (!instance)
        instance = new ScreenScale(QCoreApplication::instance()); // owned by the application
    return *instance;
}

void registerQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qmlRegisterSingletonType<Navigator>("Brantel.App", 1, 0, "Navigator",
                                        [](QQmlEngine *, QJSEngine *) {
                                            return keepCppOwned(navigator());
                                        });
    qmlRegisterSingletonType<SnackbarQueue>("Brantel.App", 1, 0, "Snackbars",
                                            [](QQmlEngine *, QJSEngine *) {
                                                return keepCppOwned(snackbars());
                                            });
    qmlRegisterSingletonType<ScreenScale>("Brantel.App", 1, 0, "ScreenScale",
                                          [](QQmlEngine *, QJSEngine *) {
                                              return keepCppOwned(screenScale());
                                          });
    registerFromLocator<LanguageStore>("Language");
    registerFromLocator<ThemeStore>("Theme");
    registerFromLocator<MessageStore>("Messages");
    registerFromLocator<LoadingStore>("Loading");
    registerKitQmlTypes();
}

} // namespace brantel
