#include "BuildSettings.h"
#include "app/Bootstrap.h"
#include "app/StartupTrace.h"
#include "platform/Logger.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "shell/GuardedZone.h"

#include <memory>

int main(int argc, char *argv[])
{
    brantel::traceStartupStep("main");
    brantel::GuardedApplication app(argc, argv);
    brantel::traceStartupStep("application made");
    if constexpr (brantel::settings::sandbox) {
        brantel::useSecretStore(std::make_unique<brantel::MemorySecretStore>());
    } else {
        brantel::useSecretStore(std::make_unique<brantel::FallbackSecretStore>(
            std::make_unique<brantel::KeychainSecretStore>(),
            [](const QString &reason) { brantel::logInfo(reason); }));
    }
    brantel::AppShell shell;
    brantel::runGuarded(brantel::bootstrap(shell));
    const int code = app.exec();
    // The stores go before the application object they depend on.
    brantel::serviceLocator().clear();
    return code;
}
