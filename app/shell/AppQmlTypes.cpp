/*
 * Makes the session's and start-up's objects reachable from QML as singletons of "Brantel.App".
 * Most are taken from the service locator when an engine first asks for them, so registering a
 * type does not create its object.
 */
#include "AppQmlTypes.h"

#include "AccountRules.h"
#include "AppVersionStore.h"
#include "AuthStore.h"
#include "CompanyStore.h"
#include "KvkkConsentScreens.h"
#include "KvkkViewModel.h"
#include "OnboardingStore.h"
#include "ProfileViewModel.h"
#include "QuickResendMailViewModel.h"
#include "RegisterViewModel.h"
#include "ServiceLocator.h"
#include "SplashService.h"
#include "UserStore.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace brantel {

namespace {
// T must be registered in the locator by the time QML first uses the name, not yet when this runs.
template<typename T> void registerFromLocator(const char *name)
{
    qmlRegisterSingletonType<T>("Brantel.App", 1, 0, name, [](QQmlEngine *, QJSEngine *) {
        QObject *object = &serviceLocator().get<T>();
        // An engine otherwise owns what a singleton callback returns and would delete the
        // locator's object along with itself.
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    });
}
} // namespace

void registerAppQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerFromLocator<AuthStore>("Auth");
    registerFromLocator<OnboardingStore>("Onboarding");
    registerFromLocator<AppVersionStore>("AppVersion");
    registerFromLocator<SplashService>("Splash");
    registerFromLocator<CompanyStore>("Company");
    registerFromLocator<ProfileViewModel>("Profile");
    registerFromLocator<QuickResendMailViewModel>("QuickResendMail");
    registerFromLocator<RegisterViewModel>("Register");
    // Static because QML is given a pointer to this very object, which has to outlive the engine
    // using it.
    static AccountRules accountRules;
    QJSEngine::setObjectOwnership(&accountRules, QJSEngine::CppOwnership);
    qmlRegisterSingletonInstance("Brantel.App", 1, 0, "AccountRules", &accountRules);
    registerFromLocator<UserStore>("User");
    registerFromLocator<KvkkViewModel>("Kvkk");
    // Written out because this object comes from its own instance() and not from the locator.
    qmlRegisterSingletonType<KvkkConsentScreens>(
        "Brantel.App", 1, 0, "KvkkScreens", [](QQmlEngine *, QJSEngine *) {
            QObject *object = &KvkkConsentScreens::instance();
            QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
            return object;
        });
}

} // namespace brantel
