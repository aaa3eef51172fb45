#pragma once

#include "platform/ServiceLocator.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace brantel {

// An object of the service locator as a QML singleton of the module, looked up when an engine
// first asks for it and never owned by the engine.
template<typename T> void registerLocatorSingleton(const char *uri, const char *name)
{
    qmlRegisterSingletonType<T>(uri, 1, 0, name, [](QQmlEngine *, QJSEngine *) -> QObject * {
        QObject *object = &serviceLocator().get<T>();
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    });
}

} // namespace brantel
