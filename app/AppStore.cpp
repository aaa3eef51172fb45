/*
 * Runs the start-up's settings steps in sequence; bootstrap() awaits them before it starts the
 * root app. The four stores are looked up on construction, so they must be registered before this
 * object is first asked for.
 */
#include "app/AppStore.h"

#include "features/session/OnboardingStore.h"
#include "platform/ServiceLocator.h"
#include "shell/ConnectivityStore.h"
#include "shell/LanguageStore.h"
#include "shell/QmlRegistration.h"
#include "shell/ScreenScale.h"
#include "shell/ThemeStore.h"

#include <QGuiApplication>
#include <QWindow>

namespace brantel {

AppStore::AppStore(QObject *parent)
    : QObject(parent)
    , m_languageStore(serviceLocator().get<LanguageStore>())
    , m_themeStore(serviceLocator().get<ThemeStore>())
    , m_connectivityStore(serviceLocator().get<ConnectivityStore>())
    , m_onboardingStore(serviceLocator().get<OnboardingStore>())
{
}

QCoro::Task<> AppStore::initApp()
{
    co_await m_languageStore.populateLanguage();
    co_await m_themeStore.populateTheme();
    // Comes before the awaited check, so the handler is already set up while that check is
    // suspended.
    m_connectivityStore.initConnectivityEventHandler();
    co_await m_connectivityStore.checkConnection();
    co_await m_onboardingStore.init();
    // Looked up only after the awaits, when the window may be gone; the scale is then left alone.
    const auto windows = QGuiApplication::topLevelWindows();
    if (!windows.isEmpty())
        screenScale().init(windows.first()->size());
}

} // namespace brantel
