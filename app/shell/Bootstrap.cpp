#include "Bootstrap.h"

#include "AppLifecycleObserver.h"
#include "AppWindow.h"
#include "BuildSettings.h"
#include "Dependencies.h"
#include "LogFile.h"
#include "ServiceLocator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringLiteral>

namespace brantel {

AppShell::AppShell() = default;
AppShell::~AppShell() = default;

QCoro::Task<> bootstrap(AppShell &shell)
{
    registerDependencies(serviceLocator());
    shell.lifecycleObserver = std::make_unique<AppLifecycleObserver>();

    shell.window = std::make_unique<QQuickView>();
    setupWindow(*shell.window);
    setupLogFile();
    lockPortraitOrientation(*shell.window);

    startRootApp(*shell.window);
    co_return;
}

void startRootApp(QQuickView &window)
{
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.rootContext()->setContextProperty(QStringLiteral("productTitle"),
                                             QString::fromUtf8(settings::productTitle));
    window.setSource(QUrl(QStringLiteral("qrc:/brantel/app/AppRoot.qml")));
}

} // namespace brantel
