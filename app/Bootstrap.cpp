#include "app/Bootstrap.h"

#include "app/AppFeatures.h"
#include "app/AppRoutes.h"
#include "app/AppStore.h"
#include "app/Dependencies.h"
#include "app/QtTranslations.h"
#include "app/StartupTrace.h"
#include "platform/LogFile.h"
#include "platform/Navigator.h"
#include "platform/QmlNetworkAccess.h"
#include "platform/ServiceLocator.h"
#include "shell/AppLifecycleObserver.h"
#include "shell/AppWindow.h"
#include "shell/IconFont.h"
#include "shell/LanguageStore.h"
#include "shell/QmlRegistration.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringLiteral>

#include <vector>

namespace brantel {

namespace {

QUrl rootAppUrl()
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/App/AppRoot.qml"));
}

// What the root app needs before its QML can be compiled: the C++ types, the import path and
// an engine that fetches nothing from elsewhere.
void registerRootAppTypes(QQmlEngine &engine)
{
    refuseRemoteQmlFetches(engine);
    registerQmlTypes();
    registerAppQmlTypes();
    // The kit's QML module "Brantel.Kit" lives in the resources under this path.
    if (!engine.importPathList().contains(QStringLiteral("qrc:/brantel/qml")))
        engine.addImportPath(QStringLiteral("qrc:/brantel/qml"));
}

// The root QML and the first page, with the Qt modules and plug-ins they import, are loaded
// and compiled on the engine's loader thread while the app initialises, and the icon font is
// read after the window's first frame, while the UI thread waits for the first connectivity
// check: starting the root app then finds them ready instead of waiting for them. Nothing is
// created from the QML. The engine owns the components, so a start-up cut short (the window
// closed while the app initialises) leaves nothing that outlives it; otherwise they go once
// the root app has started.
class PreparedRootApp
{
public:
    explicit PreparedRootApp(QQuickView &window)
    {
        QQmlEngine &engine = *window.engine();
        registerRootAppTypes(engine);
        std::vector<QUrl> urls {rootAppUrl()};
        for (const auto &route : appRoutes()) {
            if (route.name == QLatin1String(initialRoute))
                urls.push_back(route.page);
        }
        for (const QUrl &url : urls)
            m_components.emplace_back(
                new QQmlComponent(&engine, url, QQmlComponent::Asynchronous, &engine));
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &engine, [] { loadIconFont(); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    ~PreparedRootApp()
    {
        for (const auto &component : m_components)
            delete component.data();
    }
    PreparedRootApp(const PreparedRootApp &) = delete;
    PreparedRootApp &operator=(const PreparedRootApp &) = delete;

private:
    std::vector<QPointer<QQmlComponent>> m_components;
};

// A replaced page stack (the first start's pages by login, login by home and back) leaves decoded
// images in the pixmap cache and compiled types that no page uses any more; they are let go
// once the gone pages are, and made again should such a page come back.
void releaseWhatReplacedPagesLeft(QQuickView &window)
{
    Navigator &navigator = serviceLocator().get<Navigator>();
    QObject::connect(&navigator, &Navigator::transition, &window,
                     [&window, &navigator](int popCount, const QUrl &page) {
                         if (popCount == 0 || page.isEmpty() || navigator.stackNames().size() != 1)
                             return;
                         // The root's own handling of the transition, which may come after
                         // this one, deletes the gone pages later: two hops through the event
                         // queue run after that deletion.
                         QMetaObject::invokeMethod(
                             &window,
                             [&window] {
                                 QMetaObject::invokeMethod(
                                     &window,
                                     [&window] {
                                         window.releaseResources();
                                         window.engine()->trimComponentCache();
                                     },
                                     Qt::QueuedConnection);
                             },
                             Qt::QueuedConnection);
                     });
}

} // namespace

AppShell::AppShell() = default;
namespace {

// A sheet closed just before the end is still waiting for its deferred delete; it goes while the
// pages its animations write to are there, and whatever the window's end leaves goes with it.
void closeWindow(AppShell &shell)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

AppShell::~AppShell()
{
    closeWindow(*this);
}

QCoro::Task<> bootstrap(AppShell &shell)
{
    traceStartupStep("bootstrap");
    registerDependencies(serviceLocator());
    shell.lifecycleObserver = std::make_unique<AppLifecycleObserver>();
    // After the language store's key translator, which it must come before in the lookup.
    shell.qtTranslations = std::make_unique<QtTranslations>();
    LanguageStore &languages = serviceLocator().get<LanguageStore>();
    shell.qtTranslations->follow(languages.locale());
    QObject::connect(&languages, &LanguageStore::localeChanged, shell.qtTranslations.get(),
                     [translations = shell.qtTranslations.get(), &languages] {
                         translations->follow(languages.locale());
                     });
    traceStartupStep("locator filled");

    shell.window = std::make_unique<QQuickView>();
    traceFirstFrames(*shell.window);
    setupWindow(*shell.window);
    traceStartupStep("window shown");
    const PreparedRootApp prepared(*shell.window);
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
    registerRootAppTypes(*window.engine());
    serviceLocator().get<Navigator>().setRoutes(appRoutes(), unknownRoute());
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    // Every qsTr() binding follows a change of language.
    QObject::connect(&serviceLocator().get<LanguageStore>(), &LanguageStore::localeChanged,
                     window.engine(), &QQmlEngine::retranslate);
    // Qt.quit() of a page (home's quit question) ends the app.
    QObject::connect(window.engine(), &QQmlEngine::quit, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    window.setSource(rootAppUrl());
    useRootAppBackground(window);
    releaseWhatReplacedPagesLeft(window);
    serviceLocator().get<Navigator>().pushNamedAndRemoveAll(QString::fromLatin1(initialRoute));
}

void endApp(AppShell &shell)
{
    // The pages go first: their ends still reach the stores they were made with.
    closeWindow(shell);
    serviceLocator().clear();
}

} // namespace brantel
