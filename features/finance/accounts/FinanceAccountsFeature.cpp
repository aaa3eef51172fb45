/*
 * Wires the bank and cash account screens of the finance module into the application: how their
 * objects are built, which page each route shows and under which names QML reaches them. The
 * factories look their dependencies up by type in the service locator when they run, so the view
 * models of one area share its store. Work that needs a finished locator waits in the whenReady
 * callback, which ties drafts to the current company, gives the bank picker its add action and
 * sets the openers behind the settings entries. Opening the cash list is the one path here that
 * waits for data before it navigates.
 */
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/AccountTransactionsViewModel.h"
#include "features/finance/accounts/BankAccountViewModel.h"
#include "features/finance/accounts/BankBranchViewModel.h"
#include "features/finance/accounts/BankLists.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/BankViewModel.h"
#include "features/finance/accounts/CashLists.h"
#include "features/finance/accounts/CashStore.h"
#include "features/finance/accounts/CashViewModel.h"
#include "features/finance/accounts/QuickBankSheetsViewModel.h"
#include "features/finance/accounts/QuickCashViewModel.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

namespace brantel {

namespace {

// The locator comes as a pointer, which the coroutine copies into its own frame, so it stays
// usable after the wait for as long as the locator itself lives.
QCoro::Task<> openCashAccountsFromSettings(ServiceLocator *services)
{
    // The list opens over the settings it was asked from, not over a page opened meanwhile.
    const ActionPage page(services->get<Navigator>());
    // If this await throws, the coroutine ends here: no cash accounts are loaded and no page is
    // pushed, and the exception goes to the runAction call that started it.
    co_await services->get<DefinitionStore>().getCurrencies();
    // The user may have moved on while the currencies were loading. Without this check the cash
    // list would be pushed over whatever page was opened in the meantime.
    if (!page.isOnTop())
        co_return;
    // A failed load keeps the rows shown; the list pages say nothing of it.
    runInBackground(services->get<CashStore>().getCashAccountList());
    // The page is pushed without waiting for the rows, so it can open on those the store already
    // holds and get the new ones later.
    services->get<Navigator>().pushNamed(QStringLiteral("/cash"));
}

} // namespace

// The factories capture nothing and fetch the locator themselves, so they hold no reference into
// this call and can run after it has returned.
void registerFinanceAccounts(FeatureRegistry &registry)
{
    registry.eager<BankStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<BankStore>(locator.get<ApiClient>(), locator.get<MessageStore>(),
                                           locator.get<CompanyStore>());
    });
    registry.eager<CashStore>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CashStore>(locator.get<ApiClient>(), locator.get<CompanyStore>());
    });
    registry.lazy<BankViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<BankViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<BankStore>());
    });
    registry.lazy<BankBranchViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<BankBranchViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<BankStore>());
    });
    registry.lazy<BankAccountViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        // Held in a local first, because the source of the default currency has to be set before
        // the view model is handed over.
        auto accounts = std::make_unique<BankAccountViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<DefinitionStore>(), locator.get<CompanyStore>(),
            locator.get<BankStore>());
        AppSettingsStore &settings = locator.get<AppSettingsStore>();
        // The currency is asked for at each call, not fixed here, so a changed setting counts from
        // the next use. The lambda keeps a reference, so the settings store must outlive this view
        // model.
        accounts->setDefaultCurrency([&settings] { return settings.defaultCurrencyId(); });
        return accounts;
    });
    registry.lazy<CashViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CashViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<CashStore>());
    });
    // The quick sheets' view models get no Navigator, unlike those of the pages: they work through
    // the modal stack, over whatever page is showing.
    registry.lazy<QuickCashViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickCashViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<AppSettingsStore>(), locator.get<CashStore>(),
            locator.get<DefinitionStore>());
    });
    registry.lazy<QuickBankSheetsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        // The picker passed here is the one whose accounts are loaded again after the account
        // sheet has saved.
        return std::make_unique<QuickBankSheetsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<AppSettingsStore>(), locator.get<BankStore>(),
            locator.get<QuickBankViewModel>(), locator.get<DefinitionStore>());
    });
    registry.lazy<BankAccountTransactionsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<BankAccountTransactionsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>());
    });
    registry.lazy<CashAccountTransactionsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CashAccountTransactionsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>());
    });
    // A view model that keeps rows or drafts of one company belongs in the forgetWhen list, or
    // they would still be there under the next company. The picker's callback looks up the sheets
    // only when it is called, and opens the account sheet for no form, so no accountMade follows
    // that save.
    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<BankViewModel, BankBranchViewModel, BankAccountViewModel, CashViewModel,
                   QuickCashViewModel, QuickBankSheetsViewModel>(
            locator, locator.get<CompanyStore>(), &CompanyStore::companyLeft);
        // The payee IBAN picker makes a bank account in the quick sheet.
        QuickBankViewModel::setAddAccount(
            [] { serviceLocator().get<QuickBankSheetsViewModel>().openQuickBankAccountSheet(); });

        // The settings list's entries start their list's load and open its page, which loads
        // nothing itself; the cash accounts wait for the currencies first.
        ServiceLocator *services = &locator;
        // The openers keep the services pointer after this callback has returned, so the locator
        // must live as long as they can be called.
        SettingsOpeners &settings = locator.get<SettingsOpeners>();
        // This opener goes through runAction because it starts a coroutine that can fail before
        // the page is open.
        settings.setOpener(QStringLiteral("/cash"), [services] {
            runAction(services->get<MessageStore>(), openCashAccountsFromSettings(services));
        });
        // Nothing is awaited between the tap and the push, so no check of the page on top is
        // needed, as it is for the cash list.
        settings.setOpener(QStringLiteral("/bank-account"), [services] {
            services->get<BankLists>().loadAccounts();
            services->get<Navigator>().pushNamed(QStringLiteral("/bank-account"));
        });
        settings.setOpener(QStringLiteral("/bank"), [services] {
            services->get<BankLists>().loadBanks();
            services->get<Navigator>().pushNamed(QStringLiteral("/bank"));
        });
    });

    // The route names must stay equal to the strings given to pushNamed. The openers above push
    // "/bank", "/bank-account" and "/cash", and the compiler does not notice when one side is
    // renamed.
    registry.route(QStringLiteral("/bank"), financeQmlUrl(QStringLiteral("BankPage.qml")));
    registry.route(QStringLiteral("/bank-branch"),
                   financeQmlUrl(QStringLiteral("BankBranchPage.qml")));
    registry.route(QStringLiteral("/bank-form"), financeQmlUrl(QStringLiteral("BankFormPage.qml")));
    registry.route(QStringLiteral("/bank-branch-form"),
                   financeQmlUrl(QStringLiteral("BankBranchFormPage.qml")));
    registry.route(QStringLiteral("/cash"), financeQmlUrl(QStringLiteral("CashPage.qml")));
    registry.route(QStringLiteral("/cash-form"), financeQmlUrl(QStringLiteral("CashFormPage.qml")));
    registry.route(QStringLiteral("/bank-account"),
                   financeQmlUrl(QStringLiteral("BankAccountPage.qml")));
    registry.route(QStringLiteral("/bank-account-form"),
                   financeQmlUrl(QStringLiteral("BankAccountFormPage.qml")));
    registry.route(QStringLiteral("/bank-account-trans-list"),
                   financeQmlUrl(QStringLiteral("BankAccountTransListPage.qml")));
    registry.route(QStringLiteral("/cash-account-trans-list"),
                   financeQmlUrl(QStringLiteral("CashAccountTransListPage.qml")));

    // QML documents use these names, not the C++ ones: BankViewModel is Banks there and
    // CashViewModel is CashAccounts. A rename here still compiles and only shows when a page that
    // uses the old name is loaded.
    registry.qmlTypes([] {
        const char *uri = "Brantel.Finance";
        registerLocatorSingleton<BankStore>(uri, "BankStore");
        registerLocatorSingleton<CashStore>(uri, "CashStore");
        registerLocatorSingleton<BankLists>(uri, "BankLists");
        registerLocatorSingleton<BankViewModel>(uri, "Banks");
        registerLocatorSingleton<CashLists>(uri, "CashLists");
        registerLocatorSingleton<CashAccountTransactionsViewModel>(uri, "CashAccountTransactions");
        registerLocatorSingleton<BankAccountTransactionsViewModel>(uri, "BankAccountTransactions");
        registerLocatorSingleton<BankBranchViewModel>(uri, "BankBranches");
        registerLocatorSingleton<BankAccountViewModel>(uri, "BankAccounts");
        registerLocatorSingleton<CashViewModel>(uri, "CashAccounts");
        registerLocatorSingleton<QuickCashViewModel>(uri, "QuickCash");
        registerLocatorSingleton<QuickBankSheetsViewModel>(uri, "QuickBankSheets");
    });
}

} // namespace brantel
