#include "Bootstrap.h"
#include "GuardedZone.h"
#include "ServiceLocator.h"

int main(int argc, char *argv[])
{
    brantel::GuardedApplication app(argc, argv);
    brantel::AppShell shell;
    brantel::runGuarded(brantel::bootstrap(shell));
    const int code = app.exec();
    // The stores go before the application object they depend on.
    brantel::serviceLocator().clear();
    return code;
}
