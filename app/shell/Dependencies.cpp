#include "Dependencies.h"

#include "ServiceLocator.h"

namespace brantel {

void registerDependencies(ServiceLocator &locator)
{
    // Each store, view model and service takes its place here, in the app's
    // registration order, as it is added to the app.
    (void)locator;
}

} // namespace brantel
