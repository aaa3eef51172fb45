#include "features/company/CompanyFeature.h"

#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/session/AuthStore.h"
#include "platform/FeatureRegistry.h"
#include "platform/QmlSingletons.h"

namespace brantel {

void registerCompanyFeature(FeatureRegistry &registry)
{
    registry.eager<CompanyStore>();
    registry.eager<AppSettingsStore>();
    // After login the saved company (or one where the user holds a role) becomes current,
    // then its settings load.
    registry.whenReady([](ServiceLocator &locator) {
        AuthStore &auth = locator.get<AuthStore>();
        CompanyStore &companies = locator.get<CompanyStore>();
        AppSettingsStore &settings = locator.get<AppSettingsStore>();
        auth.addAfterLoginStep([&companies] { return companies.selectSavedCompany(); });
        auth.addAfterLoginStep([&settings] { return settings.load(); });
    });
    registry.qmlTypes([] { registerLocatorSingleton<CompanyStore>("Brantel.Company", "Company"); });
    registry.route(QStringLiteral("/company-switch"),
                   companyQmlUrl(QStringLiteral("CompanySwitchPage.qml")));
}

} // namespace brantel
