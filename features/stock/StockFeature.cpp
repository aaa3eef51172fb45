/*
 * Ties the stock screens to the rest of the application. registerStockFeature hands the registry
 * factories for the store and the view models, the types and singletons QML can name, a callback
 * for when the services are ready, and the routes of the pages; it then brings in the receipts and
 * the price definitions. The factories fetch what they need from the service locator, so the view
 * models can work on shared state such as the stock selected in StockViewModel. Pages are reached
 * through routes, while sheets are shown on the modal stack by URL.
 */
#include "features/stock/StockFeature.h"

#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/home/HomeEntries.h"
#include "features/stock/MeasureUnitViewModel.h"
#include "features/stock/PriceDefinitionFeature.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockBalanceDataSource.h"
#include "features/stock/StockBalanceViewModel.h"
#include "features/stock/StockConversionViewModel.h"
#include "features/stock/StockFormEditor.h"
#include "features/stock/StockPriceEditor.h"
#include "features/stock/StockPriceViewModel.h"
#include "features/stock/StockReceiptItemViewModel.h"
#include "features/stock/StockReceiptViewModel.h"
#include "features/stock/StockStore.h"
#include "features/stock/StockTransactionsViewModel.h"
#include "features/stock/StockViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

#include <QQmlEngine>

namespace brantel {

// The sheet receives the data source as its "source" parameter, so one sheet can serve different
// sources. It is named here by its file, since the switch in stockQmlUrl has no case for it.
void showStockBalanceSheet(ModalStack &modals, const StockBalanceDataSource &source)
{
    modals.showSheet(stockQmlUrl(QStringLiteral("StockBalanceSheet.qml")),
                     {{QStringLiteral("source"), source.toVariant()}});
}

// Maps a sheet's enum value to its file name; the overload taking a text builds the URL.
// StockQml::StockConversionFormSheet, for example, gives the URL of StockConversionFormSheet.qml.
// The switch has no default, so a compiler that checks enum switches can point out a value added
// to StockQml without a case here.
QUrl stockQmlUrl(StockQml file)
{
    switch (file) {
    case StockQml::ItemStockPriceSheet:
        return stockQmlUrl(QStringLiteral("ItemStockPriceSheet.qml"));
    case StockQml::PriceDefinitionActSheet:
        return stockQmlUrl(QStringLiteral("PriceDefinitionActSheet.qml"));
    case StockQml::PriceDefinitionStockSheet:
        return stockQmlUrl(QStringLiteral("PriceDefinitionStockSheet.qml"));
    case StockQml::QuickStockPriceSheet:
        return stockQmlUrl(QStringLiteral("QuickStockPriceSheet.qml"));
    case StockQml::QuickStockSheet:
        return stockQmlUrl(QStringLiteral("QuickStockSheet.qml"));
    case StockQml::StockConversionFormSheet:
        return stockQmlUrl(QStringLiteral("StockConversionFormSheet.qml"));
    case StockQml::StockMatchPickerSheet:
        return stockQmlUrl(QStringLiteral("StockMatchPickerSheet.qml"));
    case StockQml::StockPriceDefinitionActListSheet:
        return stockQmlUrl(QStringLiteral("StockPriceDefinitionActListSheet.qml"));
    case StockQml::StockReceiptItemFormSheet:
        return stockQmlUrl(QStringLiteral("StockReceiptItemFormSheet.qml"));
    case StockQml::StockReceiptSummarySheet:
        return stockQmlUrl(QStringLiteral("StockReceiptSummarySheet.qml"));
    case StockQml::StockTransFilterSheet:
        return stockQmlUrl(QStringLiteral("StockTransFilterSheet.qml"));
    }
    return {};
}

namespace {

// The page is pushed after the warehouses have been loaded. If the load throws, the push is not
// reached and the user stays on the current page. The services come as a pointer, which is copied
// into the coroutine's frame; the locator it points to has to outlive the wait.
QCoro::Task<> openWarehousesFromSettings(ServiceLocator *services)
{
    co_await services->get<WarehouseViewModel>().getWarehouseList();
    services->get<Navigator>().pushNamed(QStringLiteral("/warehouse"));
}

} // namespace

// Each factory looks up its dependencies inside its lambda, when it is called, not when it is
// registered. What must hold is that the dependencies form no circle: StockViewModel takes no
// other view model, so those that take it can be built after it. Do not make StockViewModel depend
// on one of them.
void registerStockFeature(FeatureRegistry &registry)
{
    registry.eager<StockStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockStore>(locator.get<ApiClient>(), locator.get<CompanyStore>());
    });
    registry.lazy<StockViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<AppSettingsStore>(), locator.get<StockStore>());
    });
    registry.lazy<StockPriceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockPriceViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<DefinitionStore>(), locator.get<StockViewModel>(),
            locator.get<StockStore>(), locator.get<AppSettingsStore>());
    });
    registry.lazy<StockBalanceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockBalanceViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<CompanyStore>(),
            locator.get<StockViewModel>());
    });
    registry.lazy<QuickStockViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickStockViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<AppSettingsStore>(), locator.get<StockStore>(),
            locator.get<StockViewModel>());
    });
    // Besides being a QML singleton, this view model serves the settings entry and the receipt
    // view model, so getWarehouseList can be called before a warehouse page has been opened.
    registry.lazy<WarehouseViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<WarehouseViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>());
    });
    registry.lazy<QuickStockPriceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickStockPriceViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<StockStore>(), locator.get<AppSettingsStore>());
    });
    // StockConversionViewModel keeps references to all five arguments, so these must outlive it.
    // It reads the selected stock through the StockViewModel given here, which has to be the one
    // QML sees as Stocks; with another instance the conversions would belong to the wrong stock or
    // to none.
    registry.lazy<StockConversionViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockConversionViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<DefinitionStore>(), locator.get<StockViewModel>());
    });
    registry.lazy<StockTransactionsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockTransactionsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<StockViewModel>());
    });
    registry.lazy<MeasureUnitViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<MeasureUnitViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>());
    });

    registry.qmlTypes([] {
        const char *uri = "Brantel.Stock";
        // QML may name these types and use their properties, for instance to declare a property of
        // that type, but cannot create one; an attempt fails with the text given here.
        qmlRegisterUncreatableType<StockFormEditor>(uri, 1, 0, "StockFormEditor",
                                                    QStringLiteral("given by a view model"));
        qmlRegisterUncreatableType<forms::StockForm>(uri, 1, 0, "StockForm",
                                                     QStringLiteral("given by a view model"));
        qmlRegisterUncreatableType<forms::StockPriceForm>(uri, 1, 0, "StockPriceForm",
                                                          QStringLiteral("given by a view model"));
        qmlRegisterUncreatableType<forms::MeasureUnitForm>(uri, 1, 0, "MeasureUnitForm",
                                                           QStringLiteral("given by a view model"));
        qmlRegisterUncreatableType<StockPriceEditor>(uri, 1, 0, "StockPriceEditor",
                                                     QStringLiteral("given by a view model"));
        // The last text is the name QML uses, and it can differ from the class name:
        // StockConversionViewModel is StockConversions there. Changing one of these texts breaks
        // the QML files that use it, without any C++ compile error.
        registerLocatorSingleton<StockStore>(uri, "StockStore");
        registerLocatorSingleton<StockViewModel>(uri, "Stocks");
        registerLocatorSingleton<StockPriceViewModel>(uri, "StockPrices");
        registerLocatorSingleton<StockBalanceViewModel>(uri, "StockBalances");
        registerLocatorSingleton<QuickStockViewModel>(uri, "QuickStocks");
        registerLocatorSingleton<QuickStockPriceViewModel>(uri, "QuickStockPrices");
        registerLocatorSingleton<WarehouseViewModel>(uri, "Warehouses");
        registerLocatorSingleton<StockConversionViewModel>(uri, "StockConversions");
        registerLocatorSingleton<StockTransactionsViewModel>(uri, "StockTransactions");
        registerLocatorSingleton<MeasureUnitViewModel>(uri, "MeasureUnits");
    });

    registry.whenReady([](ServiceLocator &locator) {
        // Ties the view models to companyLeft so that they drop what belongs to the company, as
        // StockConversionViewModel does in forgetCompanyData. One that keeps company data but is
        // missing from this list would hold on to it after the company is left. The two receipt
        // view models are listed here although registerStockReceipts registers them.
        forgetWhen<StockViewModel, StockPriceViewModel, StockBalanceViewModel, QuickStockViewModel,
                   WarehouseViewModel, QuickStockPriceViewModel, StockConversionViewModel,
                   StockTransactionsViewModel, MeasureUnitViewModel, StockReceiptViewModel,
                   StockReceiptItemViewModel>(locator, locator.get<CompanyStore>(),
                                              &CompanyStore::companyLeft);
        // Home's menu opens the list once its first page has loaded.
        locator.get<HomeEntries>().setOpener(
            QStringLiteral("/stock"), [] { serviceLocator().get<StockViewModel>().openList(); });
        // The settings list's entry opens the warehouses once they have loaded.
        ServiceLocator *services = &locator;
        // The opener can be called after this callback has returned, so it holds a copy of the
        // pointer rather than anything from this frame. Going through runAction starts the load
        // without waiting, and a failure is shown through MessageStore instead of opening the
        // page.
        locator.get<SettingsOpeners>().setOpener(QStringLiteral("/warehouse"), [services] {
            runAction(services->get<MessageStore>(), openWarehousesFromSettings(services));
        });
    });
    // Routes lead to full pages; the sheets listed in stockQmlUrl have none and go through the
    // modal stack. The path is what callers pass to the Navigator, so it must match theirs letter
    // for letter.
    registry.route(QStringLiteral("/stock"), stockQmlUrl(QStringLiteral("StockPage.qml")));
    registry.route(QStringLiteral("/stock-form"), stockQmlUrl(QStringLiteral("StockFormPage.qml")));
    registry.route(QStringLiteral("/stock-price-list"),
                   stockQmlUrl(QStringLiteral("StockPriceListPage.qml")));
    registry.route(QStringLiteral("/stock-price-form"),
                   stockQmlUrl(QStringLiteral("StockPriceFormPage.qml")));
    registry.route(QStringLiteral("/stock-balance-list"),
                   stockQmlUrl(QStringLiteral("StockBalanceListPage.qml")));
    registry.route(QStringLiteral("/quick-stock-form"),
                   stockQmlUrl(QStringLiteral("QuickStockFormPage.qml")));
    registry.route(QStringLiteral("/quick-stock-price-form"),
                   stockQmlUrl(QStringLiteral("QuickStockPriceFormPage.qml")));
    registry.route(QStringLiteral("/stock-conversion-list"),
                   stockQmlUrl(QStringLiteral("StockConversionListPage.qml")));
    registry.route(QStringLiteral("/stock-trans"),
                   stockQmlUrl(QStringLiteral("StockTransPage.qml")));
    // The path is also the key of the settings opener and the one openWarehousesFromSettings
    // pushes, so all three have to change together.
    registry.route(QStringLiteral("/warehouse"), stockQmlUrl(QStringLiteral("WarehousePage.qml")));
    registry.route(QStringLiteral("/warehouse-form"),
                   stockQmlUrl(QStringLiteral("WarehouseFormPage.qml")));
    registry.route(QStringLiteral("/measure-unit"),
                   stockQmlUrl(QStringLiteral("MeasureUnitPage.qml")));
    registry.route(QStringLiteral("/measure-unit-form"),
                   stockQmlUrl(QStringLiteral("MeasureUnitFormPage.qml")));

    registerStockReceipts(registry);
    // Price definitions for all or chosen acts, with their items.
    registerPriceDefinitions(registry);
}

// Adds the receipt part of the feature. Its factories need StockStore and WarehouseViewModel,
// which registerStockFeature registers, so it relies on being called along with that function
// rather than alone.
void registerStockReceipts(FeatureRegistry &registry)
{
    registry.lazy<StockReceiptViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockReceiptViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<StockStore>(), locator.get<WarehouseViewModel>());
    });
    registry.lazy<StockReceiptItemViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<StockReceiptItemViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<DefinitionStore>(), locator.get<StockStore>());
    });
    registry.qmlTypes([] {
        // The text must equal the one used in registerStockFeature. QML collects the types
        // registered under one module name, so these join the others in Brantel.Stock.
        const char *uri = "Brantel.Stock";
        registerLocatorSingleton<StockReceiptViewModel>(uri, "StockReceipts");
        registerLocatorSingleton<StockReceiptItemViewModel>(uri, "StockReceiptItems");
    });
    registry.route(QStringLiteral("/stock-receipt"),
                   stockQmlUrl(QStringLiteral("StockReceiptPage.qml")));
    registry.route(QStringLiteral("/stock-receipt-list"),
                   stockQmlUrl(QStringLiteral("StockReceiptListPage.qml")));
    registry.route(QStringLiteral("/stock-receipt-form"),
                   stockQmlUrl(QStringLiteral("StockReceiptFormPage.qml")));
}

} // namespace brantel
