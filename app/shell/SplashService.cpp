/*
 * Decides where the app goes from the splash screen: it checks the connection, then the version,
 * then tries the automatic login, each step only if the one before let it through. Without a
 * connection or a restored login the way leads to "/onboarding"; a restored login is left to
 * afterLogin().
 */
#include "SplashService.h"

#include "AppVersionStore.h"
#include "AuthStore.h"
#include "ConnectivityStore.h"
#include "GuardedZone.h"
#include "Navigator.h"
#include "PlatformServices.h"
#include "ServiceLocator.h"
#include "WithLoading.h"

#include <QPointer>

#include <qcoro/qcorotimer.h>

namespace brantel {

using namespace std::chrono_literals;

SplashService::SplashService(QObject *parent)
    : QObject(parent)
    , m_authStore(serviceLocator().get<AuthStore>())
    , m_appVersionStore(serviceLocator().get<AppVersionStore>())
    , m_connectivityStore(serviceLocator().get<ConnectivityStore>())
{
}

QCoro::Task<> SplashService::start()
{
    // The stores live as long as the process; the guard is for a service
    // that goes while a step is under way.
    QPointer<SplashService> self(this);
    const bool reachable = co_await m_connectivityStore.checkConnection();
    if (!self)
        co_return;
    if (!reachable) {
        navigator().pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
        co_return;
    }
    const bool mayLogin = co_await m_appVersionStore.checkVersion();
    if (!self || !mayLogin)
        co_return;
    const bool restored = co_await m_authStore.tryAutoLogin();
    if (!self)
        co_return;
    if (restored)
        co_await m_authStore.afterLogin();
    else
        navigator().pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
}

void SplashService::startFromPage()
{
    // The guard is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with the lambda object at the end of this statement, before
    // the sleep is over.
    runGuarded(withLoading([](QPointer<SplashService> self) -> QCoro::Task<> {
        co_await QCoro::sleepFor(500ms);
        if (self)
            co_await withLoading(self->start());
    }(this)));
}

} // namespace brantel
