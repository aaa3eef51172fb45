/*
 * Fills the service locator, mixing stores that are constructed on the spot with ones that are
 * made at first use. The order of the lines is therefore the order in which the eager stores are
 * constructed.
 */
#include "Dependencies.h"

#include "AppSettingsStore.h"
#include "AppStore.h"
#include "AppVersionStore.h"
#include "AuthStore.h"
#include "BuildHttpClient.h"
#include "CompanyStore.h"
#include "ConnectivityStore.h"
#include "DefinitionStore.h"
#include "KvkkViewModel.h"
#include "LanguageStore.h"
#include "LoadingStore.h"
#include "MessageStore.h"
#include "OnboardingStore.h"
#include "ProfileViewModel.h"
#include "QuickResendMailViewModel.h"
#include "RegisterViewModel.h"
#include "ServiceLocator.h"
#include "SplashService.h"
#include "ThemeStore.h"
#include "TokenInterceptor.h"
#include "UserStore.h"

namespace brantel {

// Meant to run once, ahead of any lookup; bootstrap() calls it first. The token factory is set
// before any store is made, so a client created in a store's constructor is covered too.
void registerDependencies(ServiceLocator &locator)
{
    // The app's registration order; each class takes its place here as it
    // joins the app.
    // Every HTTP client made from here on carries the session's token.
    setTokenInterceptorFactory([] { return std::make_shared<TokenInterceptor>(); });

    locator.registerSingleton(std::make_unique<AuthStore>());
    // Has to be lazy: its constructor fetches the language, theme, connectivity and onboarding
    // stores, which are registered further down.
    locator.registerLazySingleton<AppStore>();
    locator.registerSingleton(std::make_unique<MessageStore>());
    locator.registerLazySingleton<AppVersionStore>();
    locator.registerSingleton(std::make_unique<LanguageStore>());
    locator.registerSingleton(std::make_unique<ThemeStore>());
    locator.registerSingleton(std::make_unique<LoadingStore>());
    locator.registerSingleton(std::make_unique<ConnectivityStore>());
    locator.registerSingleton(std::make_unique<CompanyStore>());
    locator.registerSingleton(std::make_unique<UserStore>());
    locator.registerSingleton(std::make_unique<AppSettingsStore>());
    locator.registerLazySingleton<DefinitionStore>();
    // Lazy, yet made during start-up all the same, since constructing AppStore asks for it.
    locator.registerLazySingleton<OnboardingStore>();
    locator.registerLazySingleton<SplashService>();
    locator.registerLazySingleton<RegisterViewModel>();
    locator.registerLazySingleton<KvkkViewModel>();
    locator.registerLazySingleton<ProfileViewModel>();
    locator.registerLazySingleton<QuickResendMailViewModel>();
}

} // namespace brantel
