#include "features/company/CompanyFeature.h"

#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "features/session/AuthStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/QmlSingletons.h"
#include "shell/MessageStore.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerCompanyFeature(FeatureRegistry &registry)
{
    registry.eager<CompanyStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CompanyStore>(locator.get<ApiClient>(), locator.get<MessageStore>(),
                                              locator.get<TopBarSources>(),
                                              locator.get<ModalStack>());
    });
    // The company store is registered before the settings, so they can be handed it.
    registry.eager<AppSettingsStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<AppSettingsStore>(
            locator.get<CompanyStore>(), locator.get<ApiClient>(), locator.get<MessageStore>());
    });
    registry.lazy<EInvoiceQuizViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<EInvoiceQuizViewModel>(locator.get<ApiClient>(),
                                                       locator.get<CompanyStore>());
    });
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
