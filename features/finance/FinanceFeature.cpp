#include "features/finance/FinanceFeature.h"

#include "features/acts/ActQueryStore.h"
#include "features/acts/ActStore.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/AccountTransactionsViewModel.h"
#include "features/finance/BankAccountViewModel.h"
#include "features/finance/BankBranchViewModel.h"
#include "features/finance/BankLists.h"
#include "features/finance/BankStore.h"
#include "features/finance/BankViewModel.h"
#include "features/finance/CashLists.h"
#include "features/finance/CashStore.h"
#include "features/finance/CashViewModel.h"
#include "features/finance/ExchangeCurrencyViewModel.h"
#include "features/finance/ExpenseMatchViewModel.h"
#include "features/finance/ExpenseViewModel.h"
#include "features/finance/IncomeViewModel.h"
#include "features/finance/QuickBankSheetsViewModel.h"
#include "features/finance/QuickCashViewModel.h"
#include "features/finance/QuickPaymentViewModel.h"
#include "features/finance/ReceiptViewModel.h"
#include "features/finance/TurnoverReceiptsViewModel.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

namespace brantel {

QUrl financeQmlUrl(FinanceQml file)
{
    switch (file) {
    case FinanceQml::CurrencyConversionSheet:
        return financeQmlUrl(QStringLiteral("CurrencyConversionSheet.qml"));
    case FinanceQml::QuickPaymentSheet:
        return financeQmlUrl(QStringLiteral("QuickPaymentSheet.qml"));
    case FinanceQml::QuickCashSheet:
        return financeQmlUrl(QStringLiteral("QuickCashSheet.qml"));
    case FinanceQml::QuickBankAccountSheet:
        return financeQmlUrl(QStringLiteral("QuickBankAccountSheet.qml"));
    case FinanceQml::QuickBankBranchSheet:
        return financeQmlUrl(QStringLiteral("QuickBankBranchSheet.qml"));
    case FinanceQml::QuickBankSheet:
        return financeQmlUrl(QStringLiteral("QuickBankSheet.qml"));
    case FinanceQml::TurnoverReceiptFormSheet:
        return financeQmlUrl(QStringLiteral("TurnoverReceiptFormSheet.qml"));
    case FinanceQml::RateSheet:
        return financeQmlUrl(QStringLiteral("RateSheet.qml"));
    }
    return {};
}

void registerFinanceFeature(FeatureRegistry &registry)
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
    registry.lazy<BankLists>([] {
        ServiceLocator &locator = serviceLocator();
        auto lists
            = std::make_unique<BankLists>(locator.get<BankStore>(), locator.get<MessageStore>());
        lists->setOpenTransactions([](const api::BankAccountDto &account) {
            ServiceLocator &services = serviceLocator();
            closeTopModal(services.get<ModalStack>());
            services.get<BankAccountTransactionsViewModel>().openBankAccountTransactions(account);
        });
        lists->setOpenTurnover([](const api::BankAccountDto &account) {
            ServiceLocator &services = serviceLocator();
            closeTopModal(services.get<ModalStack>());
            services.get<TurnoverReceiptsViewModel>().openTurnoverReceipts(std::nullopt, account);
        });
        return lists;
    });
    registry.lazy<CashLists>([] {
        ServiceLocator &locator = serviceLocator();
        AppSettingsStore &settings = locator.get<AppSettingsStore>();
        auto lists = std::make_unique<CashLists>(
            locator.get<CashStore>(), locator.get<DefinitionStore>(), locator.get<MessageStore>(),
            [&settings] { return settings.defaultCurrencyId(); });
        lists->setOpenTransactions([](const api::CashAccountDto &account) {
            ServiceLocator &services = serviceLocator();
            closeTopModal(services.get<ModalStack>());
            services.get<CashAccountTransactionsViewModel>().openCashAccountTransactions(account);
        });
        lists->setOpenTurnover([](const api::CashAccountDto &account) {
            ServiceLocator &services = serviceLocator();
            closeTopModal(services.get<ModalStack>());
            services.get<TurnoverReceiptsViewModel>().openTurnoverReceipts(std::nullopt,
                                                                           std::nullopt, account);
        });
        return lists;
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
        auto accounts = std::make_unique<BankAccountViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<DefinitionStore>(), locator.get<CompanyStore>(),
            locator.get<BankStore>());
        AppSettingsStore &settings = locator.get<AppSettingsStore>();
        accounts->setDefaultCurrency([&settings] { return settings.defaultCurrencyId(); });
        return accounts;
    });
    registry.lazy<CashViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<CashViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<CashStore>());
    });
    registry.lazy<QuickCashViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickCashViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<AppSettingsStore>(), locator.get<CashStore>());
    });
    registry.lazy<QuickBankSheetsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickBankSheetsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<AppSettingsStore>(), locator.get<BankStore>(),
            locator.get<QuickBankViewModel>());
    });
    registry.lazy<ExchangeCurrencyViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ExchangeCurrencyViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<DefinitionStore>());
    });
    // Collections and payments share one design.
    auto receiptServices = [] {
        ServiceLocator &locator = serviceLocator();
        return ReceiptServices {locator.get<ApiClient>(),
                                locator.get<MessageStore>(),
                                locator.get<ModalStack>(),
                                locator.get<Navigator>(),
                                locator.get<CompanyStore>(),
                                locator.get<DefinitionStore>(),
                                locator.get<BankStore>(),
                                locator.get<CashStore>(),
                                locator.get<ExchangeCurrencyViewModel>(),
                                locator.get<QuickActViewModel>(),
                                locator.get<ActQueryStore>()};
    };
    registry.lazy<GetMoneyViewModel>(
        [receiptServices] { return std::make_unique<GetMoneyViewModel>(receiptServices()); });
    registry.lazy<PaymentViewModel>(
        [receiptServices] { return std::make_unique<PaymentViewModel>(receiptServices()); });

    registry.lazy<TurnoverReceiptsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<TurnoverReceiptsViewModel>(TurnoverReceiptServices {
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<ActStore>(), locator.get<BankStore>(), locator.get<CashStore>()});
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

    auto invoiceListServices = [] {
        ServiceLocator &locator = serviceLocator();
        return InvoiceListServices {locator.get<ApiClient>(), locator.get<MessageStore>(),
                                    locator.get<Navigator>(), locator.get<CompanyStore>(),
                                    locator.get<AppSettingsStore>()};
    };
    registry.lazy<IncomeViewModel>([invoiceListServices] {
        ServiceLocator &locator = serviceLocator();
        InvoiceStore &invoices = locator.get<InvoiceStore>();
        auto list = std::make_unique<IncomeViewModel>(invoiceListServices(), invoices);
        list->setActionSheet(
            [&invoices](const api::InvoiceDto &invoice) { invoices.showActionSheet(invoice); });
        MessageStore &messages = locator.get<MessageStore>();
        list->setNewInvoice([&messages] {
            runAction(messages,
                      serviceLocator().get<OutgoingInvoiceViewModel>().openOutgoingInvoiceForm());
        });
        return list;
    });
    registry.lazy<ExpenseViewModel>([invoiceListServices] {
        ServiceLocator &locator = serviceLocator();
        InvoiceStore &invoices = locator.get<InvoiceStore>();
        auto list = std::make_unique<ExpenseViewModel>(invoiceListServices());
        list->setActionSheet(
            [&invoices](const api::InvoiceDto &invoice) { invoices.showActionSheet(invoice); });
        MessageStore &messages = locator.get<MessageStore>();
        list->setNewInvoice([&messages] {
            runAction(messages, serviceLocator().get<IncomingInvoiceViewModel>().openForm());
        });
        // The matching pages read the unmatched items of the list's span.
        list->setUnmatchedReload(
            [] { return serviceLocator().get<ExpenseMatchViewModel>().getUnmatchedStockList(); });
        return list;
    });
    registry.lazy<ExpenseMatchViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ExpenseMatchViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<ExpenseViewModel>(), locator.get<CompanyStore>());
    });
    registry.lazy<QuickPaymentViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickPaymentViewModel>(QuickPaymentServices {
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<DefinitionStore>(), locator.get<BankStore>(),
            locator.get<CashStore>(), locator.get<ExchangeCurrencyViewModel>(),
            []() -> IncomeViewModel & { return serviceLocator().get<IncomeViewModel>(); },
            []() -> ExpenseViewModel & { return serviceLocator().get<ExpenseViewModel>(); },
            locator.get<ActQueryStore>()});
    });
    // The invoice operations reach the sales list through the invoice store; the list itself
    // is made when first used.
    registry.whenReady([](ServiceLocator &locator) {
        ServiceLocator *services = &locator;
        locator.get<InvoiceStore>().setListHooks({
            [services] { return services->get<IncomeViewModel>().checkInvoiceResponses(); },
            [services](std::optional<std::string> invoiceId) {
                return services->get<IncomeViewModel>().refreshInvoice(std::move(invoiceId));
            },
            [services] { return services->get<IncomeViewModel>().getOutgoingInvoices(); },
        });
        locator.get<InvoiceStore>().setIncomingListHooks({
            [services](std::optional<std::string> invoiceId) {
                return services->get<ExpenseViewModel>().refreshIncomingInvoice(
                    std::move(invoiceId));
            },
            [services] { return services->get<ExpenseViewModel>().getIncomingInvoices(); },
            [services](QDate start, QDate end) {
                return services->get<ExpenseViewModel>().importFromProvider(start, end);
            },
        });
        // The payee IBAN picker makes a bank account in the quick sheet.
        QuickBankViewModel::setAddAccount(
            [] { serviceLocator().get<QuickBankSheetsViewModel>().openQuickBankAccountSheet(); });
        // An act row's "turnover_receipt_path" opens the act's turnover receipts.
        locator.get<ActStore>().setOpenTurnoverReceipts([services](api::ActDto act) {
            services->get<TurnoverReceiptsViewModel>().openTurnoverReceipts(std::move(act));
        });
        InvoiceActionHooks hooks;
        hooks.collectPayment = [services](const api::InvoiceDto &invoice, const QString &titleKey) {
            runAction(
                services->get<MessageStore>(),
                services->get<QuickPaymentViewModel>().openQuickPaymentSheet(titleKey, invoice));
        };
        hooks.rematchStocks = [services](const api::InvoiceDto &invoice) {
            runAction(services->get<MessageStore>(),
                      services->get<ExpenseMatchViewModel>().openStockRematchPage(invoice));
        };
        hooks.previewDespatches = [services](const api::InvoiceDto &invoice) {
            std::vector<std::string> ids;
            if (invoice.correlatedDespatchIds())
                ids.assign(invoice.correlatedDespatchIds()->begin(),
                           invoice.correlatedDespatchIds()->end());
            runAction(services->get<MessageStore>(),
                      services->get<IncomeViewModel>().getCorrelatedDespatches(std::move(ids)));
        };
        extendInvoiceActionHooks(locator.get<InvoiceStore>(), hooks);
    });

    registry.route(QStringLiteral("/outgoing-invoice-list"),
                   financeQmlUrl(QStringLiteral("OutgoingInvoiceListPage.qml")));
    registry.route(QStringLiteral("/incoming-invoice-list"),
                   financeQmlUrl(QStringLiteral("IncomingInvoiceListPage.qml")));
    registry.route(QStringLiteral("/get-money"), financeQmlUrl(QStringLiteral("GetMoneyPage.qml")));
    registry.route(QStringLiteral("/payment"), financeQmlUrl(QStringLiteral("PaymentPage.qml")));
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
    registry.route(QStringLiteral("/get-money-form"),
                   financeQmlUrl(QStringLiteral("GetMoneyFormPage.qml")));
    registry.route(QStringLiteral("/payment-form"),
                   financeQmlUrl(QStringLiteral("PaymentFormPage.qml")));
    registry.route(QStringLiteral("/turnover-receipt"),
                   financeQmlUrl(QStringLiteral("TurnoverReceiptPage.qml")));
    registry.route(QStringLiteral("/payment-receipt-success"),
                   financeQmlUrl(QStringLiteral("PaymentReceiptSuccessPage.qml")));
    registry.route(QStringLiteral("/stock-unmatched"),
                   financeQmlUrl(QStringLiteral("StockUnmatchedPage.qml")));
    registry.route(QStringLiteral("/stock-rematch"),
                   financeQmlUrl(QStringLiteral("StockRematchPage.qml")));
    registry.route(QStringLiteral("/income-despatch"),
                   financeQmlUrl(QStringLiteral("IncomeDespatchPage.qml")));

    registry.qmlTypes([] {
        const char *uri = "Brantel.Finance";
        registerLocatorSingleton<BankStore>(uri, "BankStore");
        registerLocatorSingleton<CashStore>(uri, "CashStore");
        registerLocatorSingleton<BankLists>(uri, "BankLists");
        registerLocatorSingleton<BankViewModel>(uri, "BankViewModel");
        registerLocatorSingleton<CashLists>(uri, "CashLists");
        registerLocatorSingleton<CashAccountTransactionsViewModel>(uri, "CashAccountTransactions");
        registerLocatorSingleton<BankAccountTransactionsViewModel>(uri, "BankAccountTransactions");
        registerLocatorSingleton<BankBranchViewModel>(uri, "BankBranchViewModel");
        registerLocatorSingleton<BankAccountViewModel>(uri, "BankAccountViewModel");
        registerLocatorSingleton<CashViewModel>(uri, "CashViewModel");
        registerLocatorSingleton<QuickCashViewModel>(uri, "QuickCashViewModel");
        registerLocatorSingleton<QuickBankSheetsViewModel>(uri, "QuickBankSheetsViewModel");
        registerLocatorSingleton<ExchangeCurrencyViewModel>(uri, "ExchangeCurrency");
        registerLocatorSingleton<GetMoneyViewModel>(uri, "GetMoneyViewModel");
        registerLocatorSingleton<PaymentViewModel>(uri, "PaymentViewModel");
        registerLocatorSingleton<IncomeViewModel>(uri, "IncomeViewModel");
        registerLocatorSingleton<ExpenseViewModel>(uri, "ExpenseViewModel");
        registerLocatorSingleton<ExpenseMatchViewModel>(uri, "ExpenseMatchViewModel");
        registerLocatorSingleton<QuickPaymentViewModel>(uri, "QuickPaymentViewModel");
        registerLocatorSingleton<TurnoverReceiptsViewModel>(uri, "TurnoverReceiptsViewModel");
    });
}

} // namespace brantel
