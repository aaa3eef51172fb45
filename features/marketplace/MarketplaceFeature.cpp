#include "features/marketplace/MarketplaceFeature.h"

#include "features/company/CompanyStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/home/HomeEntries.h"
#include "features/home/HomeViewModel.h"
#include "features/invoices/InvoiceStore.h"
#include "features/marketplace/MarketplaceConfServices.h"
#include "features/marketplace/MarketplaceOrderImport.h"
#include "features/marketplace/MarketplaceOrderItemViewModel.h"
#include "features/marketplace/MarketplaceOrderViewModel.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "features/marketplace/QuickMarketplaceViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ForgetWhen.h"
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

QUrl marketplaceQmlUrl(MarketplaceQml file)
{
    switch (file) {
    case MarketplaceQml::MarketplaceConfFormSheet:
        return marketplaceQmlUrl(QStringLiteral("MarketplaceConfFormSheet.qml"));
    case MarketplaceQml::QuickMarketplaceResultSheet:
        return marketplaceQmlUrl(QStringLiteral("QuickMarketplaceResultSheet.qml"));
    }
    return {};
}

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
        auto viewModel = std::make_unique<MarketplaceOrderViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>());
        viewModel->setInvoiceStore(locator.get<InvoiceStore>());
        viewModel->setImportRun([](QDateTime begin, QDateTime end) -> QCoro::Task<> {
            ServiceLocator &services = serviceLocator();
            // The run takes the connection list as its last load left it.
            co_await services.get<MarketplaceOrderFetchService>().run(
                services.get<MarketplaceViewModel>().companyMarketplaceList(), std::move(begin),
                std::move(end));
        });
        return viewModel;
    });
    registry.lazy<MarketplaceOrderItemViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        auto viewModel = std::make_unique<MarketplaceOrderItemViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<InvoiceStore>());
        viewModel->setSources({
            // A row of the order list, else of the quick page.
            [](const QString &id) -> std::optional<api::MarketplaceOrderDto> {
                ServiceLocator &services = serviceLocator();
                for (const auto &order :
                     services.get<MarketplaceOrderViewModel>().marketplaceOrderList()) {
                    if (order.id() == id.toStdString())
                        return order;
                }
                return services.get<QuickMarketplaceViewModel>().orderOf(id);
            },
            [] { return serviceLocator().get<MarketplaceViewModel>().companyMarketplaceList(); },
            [] { return serviceLocator().get<DefinitionStore>().measureUnits(); },
        });
        return viewModel;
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
            locator.get<HepsiBuradaConfService>(), &locator.get<Navigator>()});
        viewModel->setOrdersReload(reloadOrders);
        QObject::connect(viewModel.get(), &MarketplaceViewModel::confFormSheetRequested,
                         viewModel.get(), [](bool) {
                             serviceLocator().get<ModalStack>().showSheet(
                                 marketplaceQmlUrl(MarketplaceQml::MarketplaceConfFormSheet));
                         });
        return viewModel;
    });
    registry.lazy<QuickMarketplaceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        auto viewModel = std::make_unique<QuickMarketplaceViewModel>(QuickMarketplaceServices {
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(),
            locator.get<MarketplaceViewModel>()});
        viewModel->setHomeReload([] { return serviceLocator().get<HomeViewModel>().init(); });
        viewModel->setResultSheet(marketplaceQmlUrl(MarketplaceQml::QuickMarketplaceResultSheet));
        return viewModel;
    });

    registry.qmlTypes([] {
        registerLocatorSingleton<MarketplaceViewModel>("Brantel.Marketplace",
                                                       "MarketplaceViewModel");
        registerLocatorSingleton<MarketplaceOrderViewModel>("Brantel.Marketplace",
                                                            "MarketplaceOrderViewModel");
        registerLocatorSingleton<MarketplaceOrderItemViewModel>("Brantel.Marketplace",
                                                                "MarketplaceOrderItemViewModel");
        registerLocatorSingleton<QuickMarketplaceViewModel>("Brantel.Marketplace",
                                                            "QuickMarketplaceViewModel");
    });

    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<MarketplaceOrderViewModel, MarketplaceOrderItemViewModel,
                   QuickMarketplaceViewModel>(locator, locator.get<CompanyStore>(),
                                              &CompanyStore::companyLeft);
        // The settings entry reads the connections first: the orders, or the first connection.
        locator.get<SettingsOpeners>().setOpener(QStringLiteral("/marketplace-orders"), [] {
            serviceLocator().get<MarketplaceViewModel>().open();
        });
        // Home's marketplace card: the open orders, and the number not yet invoiced.
        locator.get<HomeEntries>().setMarketplaceOrdersLoad([]() -> QCoro::Task<int> {
            ServiceLocator &services = serviceLocator();
            co_await services.get<QuickMarketplaceViewModel>().getQuickMarketplaceOrders();
            co_return services.get<MarketplaceViewModel>().notInvoicedMarketplaceOrderCount();
        });
    });
    registry.route(QStringLiteral("/marketplace-orders"),
                   marketplaceQmlUrl(QStringLiteral("MarketplaceOrdersPage.qml")));
    registry.route(QStringLiteral("/marketplace-conf"),
                   marketplaceQmlUrl(QStringLiteral("MarketplaceConfPage.qml")));
    registry.route(QStringLiteral("/marketplace-order-detail"),
                   marketplaceQmlUrl(QStringLiteral("MarketplaceOrderDetailPage.qml")));
    registry.route(QStringLiteral("/quick-marketplace"),
                   marketplaceQmlUrl(QStringLiteral("QuickMarketplacePage.qml")));
}

} // namespace brantel
