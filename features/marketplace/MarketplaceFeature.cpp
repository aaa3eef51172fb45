#include "features/marketplace/MarketplaceFeature.h"

#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/marketplace/MarketplaceConfServices.h"
#include "features/marketplace/MarketplaceOrderImport.h"
#include "features/marketplace/MarketplaceOrderItemViewModel.h"
#include "features/marketplace/MarketplaceOrderViewModel.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

// A connection change and an import end with the first page of the order list, made when
// first needed.
QCoro::Task<> reloadOrders()
{
    return serviceLocator().get<MarketplaceOrderViewModel>().getOrders();
}

} // namespace

void registerMarketplaceFeature(FeatureRegistry &registry)
{
    registry.lazy<TrendyolConfService>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<TrendyolConfService>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<CompanyStore>());
    });
    registry.lazy<HepsiBuradaConfService>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<HepsiBuradaConfService>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<CompanyStore>());
    });
    registry.lazy<MarketplaceOrderViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<MarketplaceOrderViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>());
    });
    registry.lazy<MarketplaceOrderItemViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<MarketplaceOrderItemViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<InvoiceStore>());
    });
    registry.lazy<TrendyolOrderService>([] {
        ServiceLocator &locator = serviceLocator();
        auto service = std::make_unique<TrendyolOrderService>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<CompanyStore>(),
            locator.get<TrendyolConfService>());
        service->setOrdersReload(reloadOrders);
        return service;
    });
    registry.lazy<HepsiBuradaOrderService>([] {
        ServiceLocator &locator = serviceLocator();
        auto service = std::make_unique<HepsiBuradaOrderService>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<CompanyStore>(),
            locator.get<HepsiBuradaConfService>());
        service->setOrdersReload(reloadOrders);
        return service;
    });
    registry.lazy<MarketplaceOrderFetchService>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<MarketplaceOrderFetchService>(
            locator.get<MessageStore>(), locator.get<TrendyolOrderService>(),
            locator.get<HepsiBuradaOrderService>());
    });
    registry.lazy<MarketplaceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        auto viewModel = std::make_unique<MarketplaceViewModel>(MarketplaceServices {
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<TrendyolConfService>(),
            locator.get<HepsiBuradaConfService>()});
        viewModel->setOrdersReload(reloadOrders);
        return viewModel;
    });

    registry.qmlTypes([] {
        registerLocatorSingleton<MarketplaceViewModel>("Brantel.Marketplace",
                                                       "MarketplaceViewModel");
        registerLocatorSingleton<MarketplaceOrderViewModel>("Brantel.Marketplace",
                                                            "MarketplaceOrderViewModel");
        registerLocatorSingleton<MarketplaceOrderItemViewModel>("Brantel.Marketplace",
                                                                "MarketplaceOrderItemViewModel");
    });
}

} // namespace brantel
