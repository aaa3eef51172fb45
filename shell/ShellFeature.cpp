/*
 * Registers what the shell offers with the feature registry: first the infrastructure, then the
 * stores and the splash service, and last the QML types. Objects with dependencies come with a
 * factory that looks these up in the service locator when it runs, so the registration itself
 * builds none of them.
 */
#include "shell/ShellFeature.h"

#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "shell/AppVersionStore.h"
#include "shell/ConnectivityStore.h"
#include "shell/LanguageStore.h"
#include "shell/LoadingOverlay.h"
#include "shell/LoadingStore.h"
#include "shell/MessageStore.h"
#include "shell/QmlRegistration.h"
#include "shell/SplashService.h"
#include "shell/ThemeStore.h"

namespace brantel {

void registerShellInfrastructure(FeatureRegistry &registry)
{
    registry.infrastructure<Navigator>();
    registry.infrastructure<SnackbarQueue>();
    registry.infrastructure<ApiClient>();
    registry.infrastructure<LoadingOverlay>();
}

void registerShellFeature(FeatureRegistry &registry, std::function<SessionResume &()> session)
{
    // The factories below ask the locator for the snackbar queue, the REST client and the
    // navigator, which this call registers.
    registerShellInfrastructure(registry);
    registry.eager<MessageStore>(
        [] { return std::make_unique<MessageStore>(serviceLocator().get<SnackbarQueue>()); });
    registry.lazy<AppVersionStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<AppVersionStore>(locator.get<ApiClient>(),
                                                 locator.get<MessageStore>());
    });
    registry.eager<LanguageStore>();
    registry.eager<ThemeStore>();
    registry.eager<LoadingStore>();
    registry.eager<ConnectivityStore>(
        [] { return std::make_unique<ConnectivityStore>(serviceLocator().get<SnackbarQueue>()); });
    // The session comes as a function and is called only when the splash service is made, so the
    // session object need not exist yet at registration. The lambda owns that function, since the
    // parameter is gone once this call returns.
    registry.lazy<SplashService>([session = std::move(session)] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<SplashService>(session(), locator.get<AppVersionStore>(),
                                               locator.get<ConnectivityStore>(),
                                               locator.get<Navigator>());
    });
    registry.qmlTypes(registerQmlTypes);
}

} // namespace brantel
