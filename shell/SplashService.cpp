#include "shell/SplashService.h"

#include "net/Failures.h"
#include "platform/LeastWait.h"
#include "platform/Navigator.h"
#include "shell/AppVersionStore.h"
#include "shell/ConnectivityStore.h"
#include "shell/GuardedZone.h"
#include "shell/SessionResume.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

using namespace std::chrono_literals;

SplashService::SplashService(SessionResume &session, AppVersionStore &appVersionStore,
                             ConnectivityStore &connectivityStore, Navigator &navigator,
                             QObject *parent)
    : QObject(parent)
    , m_authStore(session)
    , m_appVersionStore(appVersionStore)
    , m_connectivityStore(connectivityStore)
    , m_navigator(navigator)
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
        // Nobody signs in before the backend has told its lowest version: the check that finds
        // it again reads the version before the cover lifts.
        holdForVersion(false);
        m_navigator.pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
        co_return;
    }
    bool mayLogin = false;
    bool answeredByAnother = false;
    try {
        mayLogin = co_await m_appVersionStore.checkVersion();
    } catch (const ApiException &) {
        // The backend's own refusal: the splash stays with its message.
        throw;
    } catch (const TransportError &) {
        // No answer of the backend's (a 500 without its envelope, a page that is not its JSON):
        // it is out of reach, and the splash waits under the cover until it tells the version.
        answeredByAnother = true;
    }
    if (!self)
        co_return;
    if (answeredByAnother) {
        m_connectivityStore.backendAnsweredNot();
        holdForVersion(true);
        co_return;
    }
    co_await goOn(mayLogin);
}

QCoro::Task<> SplashService::goOn(bool mayLogin)
{
    QPointer<SplashService> self(this);
    if (!mayLogin)
        co_return;
    const bool restored = co_await m_authStore.tryAutoLogin();
    if (!self)
        co_return;
    if (restored)
        co_await m_authStore.afterLogin();
    else
        m_navigator.pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
}

void SplashService::holdForVersion(bool thenGoOn)
{
    m_connectivityStore.holdUntilAnswered(
        [self = QPointer<SplashService>(this), thenGoOn]() -> QCoro::Task<bool> {
            if (!self)
                co_return true;
            bool mayLogin = false;
            try {
                mayLogin = co_await self->m_appVersionStore.checkVersion();
            } catch (const ApiException &) {
                // Answered with a refusal, which the version store has shown: the page stays.
                co_return true;
            } catch (const TransportError &) {
                co_return false;
            }
            if (self && thenGoOn)
                runGuarded(withLoading(self->goOn(mayLogin)));
            co_return true;
        });
}

void SplashService::startFromPage()
{
    runGuarded(withLoading([](QPointer<SplashService> self) -> QCoro::Task<> {
        co_await sleepAtLeast(500ms);
        if (self)
            co_await withLoading(self->start());
    }(this)));
}

} // namespace brantel
