/*
 * Builds one registry of what the shell, the kit and the features offer, and gives a feature what
 * it needs from another as a callable that asks the locator. A new registry is made on each
 * appFeatures() call and returned by value, so a caller can add to its own, as appRoutes() does.
 */
#include "app/AppFeatures.h"

#include "app/AppStore.h"
#include "features/acts/ActsFeature.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyFeature.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionsFeature.h"
#include "features/despatch/DespatchFeature.h"
#include "features/finance/FinanceFeature.h"
#include "features/home/HomeFeature.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/marketplace/MarketplaceFeature.h"
#include "features/session/AuthStore.h"
#include "features/session/SessionFeature.h"
#include "features/stock/StockFeature.h"
#include "features/taxoffice/TaxOfficeFeature.h"
#include "platform/ServiceLocator.h"
#include "shell/ShellFeature.h"
#include "ui_kit/KitQml.h"

namespace brantel {

// The lambdas below keep the locator by reference, so it must outlive the registry and whatever
// takes the callables over.
FeatureRegistry appFeatures(ServiceLocator &locator)
{
    FeatureRegistry registry;
    registry.lazy<AppStore>();
    registerShellFeature(registry,
                         [&locator]() -> SessionResume & { return locator.get<AuthStore>(); });
    registerKitFeature(registry);
    registerDefinitionsFeature(
        registry, [&locator]() -> const CompanyContext & { return locator.get<CompanyStore>(); });
    // The currency id is read when the callable runs, not while registering, so building the
    // registry does not touch the settings store here.
    registerSessionFeature(
        registry, [&locator] { return locator.get<AppSettingsStore>().defaultCurrencyId(); });
    registerCompanyFeature(registry);
    registerHomeFeature(registry);
    registerActsFeature(registry);
    registerStockFeature(registry);
    registerInvoicesFeature(registry);
    registerDespatchFeature(registry);
    registerFinanceFeature(registry);
    registerMarketplaceFeature(registry);
    registerTaxOfficeFeature(registry);
    return registry;
}

void registerAppQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    // Both the preparation of the root app and startRootApp() come through here; the second call
    // must find the flag set and return, or the types would be registered twice.
    done = true;
    appFeatures(serviceLocator()).registerQmlTypes();
}

} // namespace brantel
