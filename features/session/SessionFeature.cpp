/*
 * Wires the session feature into the app: it hands the registry the makers of the feature's
 * services, its QML types and the routes of its pages. The makers find their dependencies through
 * the service locator in their own bodies, so a lookup happens when a maker runs, not where it is
 * written. A hook for the ready app then puts the token interceptor into later HTTP clients and
 * ties the end of a session to the emptying of the user's data. The sheets and dialogs opened from
 * C++ get their URLs here as well.
 */
#include "features/session/SessionFeature.h"

#include "features/definitions/DefinitionStore.h"
#include "features/session/AccountRules.h"
#include "features/session/AuthStore.h"
#include "features/session/KvkkConsentScreens.h"
#include "features/session/KvkkViewModel.h"
#include "features/session/OnboardingStore.h"
#include "features/session/ProfileViewModel.h"
#include "features/session/QuickResendMailViewModel.h"
#include "features/session/RegisterViewModel.h"
#include "features/session/TokenInterceptor.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "net/BuildHttpClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

// Shared by the registrations below, so that the types land in one QML module; QML imports the
// module by exactly this name.
constexpr const char *uri = "Brantel.Session";

// Handed to the registry as a function at the end of registerSessionFeature, not called there
// directly.
void registerSessionQmlTypes()
{
    registerLocatorSingleton<AuthStore>(uri, "AuthStore");
    registerLocatorSingleton<OnboardingStore>(uri, "OnboardingStore");
    registerLocatorSingleton<ProfileViewModel>(uri, "Profile");
    registerLocatorSingleton<QuickResendMailViewModel>(uri, "QuickResendMail");
    registerLocatorSingleton<RegisterViewModel>(uri, "Register");
    const QString given = QStringLiteral("given by a view model");
    // QML may name these form types and use their properties, but cannot create them: an attempt
    // fails with the text in `given`. The instances belong to C++ objects that expose them.
    qmlRegisterUncreatableType<forms::UserDetailsForm>(uri, 1, 0, "UserDetailsForm", given);
    qmlRegisterUncreatableType<forms::PasswordResetForm>(uri, 1, 0, "PasswordResetForm", given);
    qmlRegisterUncreatableType<forms::PasswordChangeForm>(uri, 1, 0, "PasswordChangeForm", given);
    // Stateless: each engine gets its own (an instance registered once serves one engine only).
    qmlRegisterSingletonType<AccountRules>(
        uri, 1, 0, "AccountRules",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new AccountRules; });
    registerLocatorSingleton<UserStore>(uri, "UserStore");
    registerLocatorSingleton<KvkkViewModel>(uri, "Kvkk");
    registerLocatorSingleton<KvkkConsentScreens>(uri, "KvkkScreens");
}

} // namespace

// Maps a sheet or dialog to its file. The QString overload it calls puts the module's resource
// folder in front, so just the bare file name stands here. A new enumerator needs its own case;
// there is no default branch, which lets the compiler warn about a forgotten one.
QUrl sessionQmlUrl(SessionQml file)
{
    switch (file) {
    case SessionQml::KvkkConsentDialog:
        return sessionQmlUrl(QStringLiteral("KvkkConsentDialog.qml"));
    case SessionQml::KvkkConsentSheet:
        return sessionQmlUrl(QStringLiteral("KvkkConsentSheet.qml"));
    case SessionQml::SignUpOptionsSheet:
        return sessionQmlUrl(QStringLiteral("SignUpOptionsSheet.qml"));
    }
    // Reached only by a value outside the enumerators; the result is an empty URL, not a page.
    return {};
}

// Takes the currency function by value because it is moved into the maker of RegisterViewModel
// below; the parameter must not be used after that point.
void registerSessionFeature(FeatureRegistry &registry, std::function<QVariant()> defaultCurrencyId)
{
    // The consent screens stand beside the pages, outside the app's ordered services.
    registry.infrastructure<KvkkConsentScreens>([] {
        ServiceLocator &locator = serviceLocator();
        // The screens get references, not ownership: the four services have to outlive them.
        return std::make_unique<KvkkConsentScreens>(
            locator.get<ModalStack>(), locator.get<KvkkViewModel>(), locator.get<AuthStore>(),
            locator.get<MessageStore>());
    });
    registry.eager<AuthStore>([] {
        // Making the store takes only the navigator. The API client is looked up inside the
        // warm-up callback, so it is needed when the warm-up runs and not when the store is made.
        auto store = std::make_unique<AuthStore>(serviceLocator().get<Navigator>());
        // As many as the transport keeps to one host: the sign-in's widest wave.
        store->setBackendWarmUp([] { serviceLocator().get<ApiClient>().httpClient().warmUp(6); });
        return store;
    });
    registry.eager<UserStore>(
        [] { return std::make_unique<UserStore>(serviceLocator().get<ApiClient>()); });
    registry.lazy<OnboardingStore>();
    // The maker keeps the function and gives the view model a copy: the lambda is not mutable, so
    // its capture is const and cannot be moved out. The maker thus stays usable after a run.
    registry.lazy<RegisterViewModel>([defaultCurrencyId = std::move(defaultCurrencyId)] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<RegisterViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<DefinitionStore>(), locator.get<KvkkViewModel>(),
            locator.get<ProfileViewModel>(), defaultCurrencyId);
    });
    registry.lazy<KvkkViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<KvkkViewModel>(locator.get<ModalStack>(), locator.get<Navigator>(),
                                               locator.get<MessageStore>());
    });
    // Works with both the session's store and the user's store; its drafts are emptied by the
    // ready hook below when the session ends.
    registry.lazy<ProfileViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ProfileViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<AuthStore>(), locator.get<UserStore>());
    });
    registry.lazy<QuickResendMailViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickResendMailViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<UserStore>());
    });
    // Every HTTP client made from here on carries the session's token.
    registry.whenReady([](ServiceLocator &locator) {
        // Each call makes a new interceptor. That is fine because TokenInterceptor has no fields:
        // it looks AuthStore up per request, and the refresh under way is held in a static of its
        // source file, so separate clients still share one refresh.
        setTokenInterceptorFactory([] { return std::make_shared<TokenInterceptor>(); });
        // The next user's details load with the next login; until then nobody's are shown.
        UserStore &user = locator.get<UserStore>();
        // The user store is the context object, so the connection ends with it and the captured
        // reference is not used afterwards. The empty record goes through setCurrentUser, which
        // stays silent if nobody was shown already.
        QObject::connect(&locator.get<AuthStore>(), &AuthStore::sessionEnded, &user,
                         [&user] { user.setCurrentUser(api::UserDetailsDtoBuilder().build()); });
        // So do the profile's drafts of them.
        QObject::connect(&locator.get<AuthStore>(), &AuthStore::sessionEnded, &user, [&locator] {
            // Asked before the get, so that a session ending without the profile ever having been
            // opened does not bring its view model to life just to empty it.
            if (!locator.isMade<ProfileViewModel>())
                return;
            ProfileViewModel &profile = locator.get<ProfileViewModel>();
            // Fresh builders replace both drafts, the password change and the details, since one
            // left behind would carry the last user's input into the next session.
            profile.setPasswordChangeBuilder(api::PasswordChangeDtoBuilder());
            profile.setUserDetailsBuilder(api::UserDetailsChangeDtoBuilder());
        });
    });
    registry.qmlTypes(registerSessionQmlTypes);

    // Paths are plain strings matched by whoever navigates, so renaming one here means renaming it
    // at its callers too.
    registry.route(QStringLiteral("/onboarding"),
                   sessionQmlUrl(QStringLiteral("OnboardingPage.qml")));
    registry.route(QStringLiteral("/profile"), sessionQmlUrl(QStringLiteral("ProfilePage.qml")));
    registry.route(QStringLiteral("/change-password"),
                   sessionQmlUrl(QStringLiteral("ChangePasswordPage.qml")));
    registry.route(QStringLiteral("/reset-password"),
                   sessionQmlUrl(QStringLiteral("ResetPasswordPage.qml")));
    registry.route(QStringLiteral("/resend-mail-form"),
                   sessionQmlUrl(QStringLiteral("ResendMailFormPage.qml")));
    // One route for each kind of registration; the three pages work on the single
    // RegisterViewModel registered above.
    registry.route(QStringLiteral("/register"), sessionQmlUrl(QStringLiteral("RegisterPage.qml")));
    registry.route(QStringLiteral("/register-with-code"),
                   sessionQmlUrl(QStringLiteral("RegisterWithCodePage.qml")));
    registry.route(QStringLiteral("/register-without-company"),
                   sessionQmlUrl(QStringLiteral("RegisterWithoutCompanyPage.qml")));
}

} // namespace brantel
