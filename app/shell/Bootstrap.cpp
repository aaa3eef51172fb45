/*
 * Brings the app up in a fixed order: the locator is filled, the window is made, the stores are
 * initialised, and only then is the root QML loaded and the first route pushed.
 */
#include "Bootstrap.h"

#include "AppLifecycleObserver.h"
#include "AppWindow.h"
#include "Dependencies.h"
#include "AppQmlTypes.h"
#include "AppRoutes.h"
#include "AppStore.h"
#include "LanguageStore.h"
#include "LogFile.h"
#include "Navigator.h"
#include "PlatformServices.h"
#include "QmlRegistration.h"
#include "ServiceLocator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringLiteral>

namespace brantel {

AppShell::AppShell() = default;
// Defined here, where the lifecycle observer's full type is known, as deleting it requires.
AppShell::~AppShell() = default;

QCoro::Task<> bootstrap(AppShell &shell)
{
    // First, because the stores below are looked up in the locator.
    registerDependencies(serviceLocator());
    shell.lifecycleObserver = std::make_unique<AppLifecycleObserver>();

    shell.window = std::make_unique<QQuickView>();
    setupWindow(*shell.window);
    setupLogFile();
    lockPortraitOrientation(*shell.window);

    // The coroutine can suspend here while holding the shell by reference, so the shell must
    // outlive it.
    co_await serviceLocator().get<AppStore>().initApp();

    startRootApp(*shell.window);
    co_return;
}

void startRootApp(QQuickView &window)
{
    registerQmlTypes();
    // Types and routes have to be in place before setSource() loads QML that may use them.
    registerAppQmlTypes();
    navigator().setRoutes(appRoutes(), unknownRoute());
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    // The kit's QML module "Brantel.Kit" lives in the resources under this path.
    window.engine()->addImportPath(QStringLiteral("qrc:/brantel/qml"));
    // Every qsTr() binding follows a change of language.
    QObject::connect(&serviceLocator().get<LanguageStore>(), &LanguageStore::localeChanged,
                     window.engine(), &QQmlEngine::retranslate);
    window.setSource(QUrl(QStringLiteral("qrc:/brantel/app/AppRoot.qml")));
    // Pushed once the root QML has been set as the window's source.
    navigator().pushNamedAndRemoveAll(QString::fromLatin1(initialRoute));
}

} // namespace brantel
