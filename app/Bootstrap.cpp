#include "app/Bootstrap.h"

#include "app/AppFeatures.h"
#include "app/AppRoutes.h"
#include "app/AppStore.h"
#include "app/Dependencies.h"
#include "app/StartupTrace.h"
#include "platform/LogFile.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/AppLifecycleObserver.h"
#include "shell/AppWindow.h"
#include "shell/IconFont.h"
#include "shell/LanguageStore.h"
#include "shell/QmlRegistration.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringLiteral>

namespace brantel {

AppShell::AppShell() = default;
AppShell::~AppShell() = default;

QCoro::Task<> bootstrap(AppShell &shell)
{
    traceStartupStep("bootstrap");
    registerDependencies(serviceLocator());
    shell.lifecycleObserver = std::make_unique<AppLifecycleObserver>();
    traceStartupStep("locator filled");

    shell.window = std::make_unique<QQuickView>();
    traceFirstFrames(*shell.window);
    setupWindow(*shell.window);
    traceStartupStep("window shown");
    setupLogFile();
    lockPortraitOrientation(*shell.window);

    co_await serviceLocator().get<AppStore>().initApp();
    traceStartupStep("app initialised");

    startRootApp(*shell.window);
    traceRootShown();
    co_return;
}

void startRootApp(QQuickView &window)
{
    // Before any page: a Text whose family is unknown keeps the fallback font.
    loadIconFont();
    registerQmlTypes();
    registerAppQmlTypes();
    serviceLocator().get<Navigator>().setRoutes(appRoutes(), unknownRoute());
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    // The kit's QML module "Brantel.Kit" lives in the resources under this path.
    window.engine()->addImportPath(QStringLiteral("qrc:/brantel/qml"));
    // Every qsTr() binding follows a change of language.
    QObject::connect(&serviceLocator().get<LanguageStore>(), &LanguageStore::localeChanged,
                     window.engine(), &QQmlEngine::retranslate);
    window.setSource(QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/App/AppRoot.qml")));
    serviceLocator().get<Navigator>().pushNamedAndRemoveAll(QString::fromLatin1(initialRoute));
}

} // namespace brantel
