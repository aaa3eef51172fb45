#include "BuildSettings.h"
#include "app/Bootstrap.h"
#include "app/StartupTrace.h"
#include "platform/Logger.h"
#include "platform/SecretStore.h"
#include "platform/WebViews.h"
#include "shell/GuardedZone.h"

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char *argv[])
{
    brantel::traceStartupStep("main");
#ifdef __GLIBC__
    // One heap for all threads, set before any starts: each thread that allocates (the QML
    // loader, the network, Qt's pooled image workers) otherwise keeps an arena of its own, whose
    // free room no other thread reuses.
    mallopt(M_ARENA_MAX, 1);
#endif
    brantel::prepareWebViews();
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
    brantel::endApp(shell);
    return code;
}
