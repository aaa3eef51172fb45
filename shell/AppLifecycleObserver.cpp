#include "shell/AppLifecycleObserver.h"

#include <QGuiApplication>

namespace brantel {

AppLifecycleObserver::AppLifecycleObserver(QObject *parent)
    : QObject(parent)
    , m_state(QGuiApplication::applicationState())
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { m_state = state; });
}

} // namespace brantel
