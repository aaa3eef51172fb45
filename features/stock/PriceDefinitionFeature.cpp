/*
 * Registers the price definition pages with the app: two view models built on demand, their QML
 * names, the clearing of their data when a company is left, and three page routes. The item view
 * model is built with a reference to the definitions view model, so asking for the first also
 * brings in the second.
 */
#include "features/stock/PriceDefinitionFeature.h"

#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/home/HomeEntries.h"
#include "features/stock/PriceDefinitionItemsViewModel.h"
#include "features/stock/PriceDefinitionViewModel.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockMatchPicker.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

#include <QQmlEngine>

namespace brantel {

void registerPriceDefinitions(FeatureRegistry &registry)
{
    // The services are looked up inside the factory, so they are fetched when the view model is
    // built and not while features are still registering.
    registry.lazy<StockPriceDefinitionsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockPriceDefinitionsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<StockStore>(),
            locator.get<QuickActViewModel>());
    });
    registry.lazy<StockPriceDefinitionsItemViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockPriceDefinitionsItemViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<StockStore>(),
            locator.get<StockPriceDefinitionsViewModel>());
    });
    // Connecting to companyLeft needs a real CompanyStore, so this waits until the locator can
    // hand one out.
    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<StockPriceDefinitionsViewModel, StockPriceDefinitionsItemViewModel>(
            locator, locator.get<CompanyStore>(), &CompanyStore::companyLeft);
    });
    registry.qmlTypes([] {
        const char *uri = "Brantel.Stock";
        // QML may use the type's name and properties but cannot create one; the text is the error
        // it gives on trying.
        qmlRegisterUncreatableType<StockMatchPicker>(uri, 1, 0, "StockMatchPicker",
                                                     QStringLiteral("given by its sheet"));
        registerLocatorSingleton<StockPriceDefinitionsViewModel>(uri, "PriceDefinitions");
        registerLocatorSingleton<StockPriceDefinitionsItemViewModel>(uri, "PriceDefinitionItems");
    });
    // Navigation finds a page by this exact path, so a renamed path must also be changed wherever
    // it is pushed.
    registry.route(QStringLiteral("/stock-price-definition"),
                   stockQmlUrl(QStringLiteral("StockPriceDefinitionPage.qml")));
    registry.route(QStringLiteral("/stock-price-definition-form"),
                   stockQmlUrl(QStringLiteral("StockPriceDefinitionFormPage.qml")));
    registry.route(QStringLiteral("/stock-price-definition-success"),
                   stockQmlUrl(QStringLiteral("StockPriceDefinitionSuccessPage.qml")));
}

} // namespace brantel
