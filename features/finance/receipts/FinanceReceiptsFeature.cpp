/*
 * Wires the finance receipt screens into the application: how their view models are built, which
 * routes and QML names reach them, and which other features may open them. The view models are
 * registered as factories that take their dependencies from the service locator when they run, so
 * registering constructs none of them. What needs live objects, such as signal connections and
 * callbacks into the act, invoice and settings features, waits in the whenReady step. The forms
 * that preview a conversion are handed the ExchangeCurrencyViewModel found through the locator, so
 * it has to be registered along with them.
 */
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActStore.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashStore.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/invoicelists/IncomeViewModel.h"
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"
#include "features/finance/receipts/QuickPaymentViewModel.h"
#include "features/finance/receipts/ReceiptViewModel.h"
#include "features/finance/receipts/TurnoverReceiptsViewModel.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerFinanceReceipts(FeatureRegistry &registry)
{
    // The factory looks its services up inside its own body, so they are asked for when the view
    // model is built and not while features are still registering.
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
    // The helper is captured by value because the stored factory is called after this function has
    // returned and its local is gone.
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
    // The income and expense view models are passed as functions, not references. Building the
    // quick payment therefore does not ask for either, and a paid invoice later fetches just the
    // one it has to refresh.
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
    // Leaving the company clears both the quick payment and the preview it opens, so neither keeps
    // an invoice or account ids of the company that was left.
    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<ExchangeCurrencyViewModel, QuickPaymentViewModel>(
            locator, locator.get<CompanyStore>(), &CompanyStore::companyLeft);
        // The callbacks below outlive this call, so they hold the locator by pointer and look up
        // their view model at each call. The locator must stay alive as long as the stores that
        // keep these callbacks.
        ServiceLocator *services = &locator;
        // An act row's "turnover_receipt_path" opens the act's turnover receipts.
        locator.get<ActStore>().setOpenTurnoverReceipts([services](api::ActDto act) {
            services->get<TurnoverReceiptsViewModel>().openTurnoverReceipts(std::move(act));
        });
        // Only the collectPayment hook is filled in here. It starts the sheet's coroutine through
        // runAction, since the hook itself is a plain function that cannot await it.
        InvoiceActionHooks hooks;
        hooks.collectPayment = [services](const api::InvoiceDto &invoice, const QString &titleKey) {
            runAction(
                services->get<MessageStore>(),
                services->get<QuickPaymentViewModel>().openQuickPaymentSheet(titleKey, invoice));
        };
        extendInvoiceActionHooks(locator.get<InvoiceStore>(), hooks);

        // The opener keys are the same strings as the list routes registered below, so a change to
        // either path has to be made in both places.
        SettingsOpeners &settings = locator.get<SettingsOpeners>();
        settings.setOpener(QStringLiteral("/get-money"), [services] {
            runAction(services->get<MessageStore>(),
                      services->get<GetMoneyViewModel>().openFromSettings());
        });
        settings.setOpener(QStringLiteral("/payment"), [services] {
            runAction(services->get<MessageStore>(),
                      services->get<PaymentViewModel>().openFromSettings());
        });
    });

    // The two lists and their two forms have separate routes, and each path is tied to one QML
    // page.
    registry.route(QStringLiteral("/get-money"), financeQmlUrl(QStringLiteral("GetMoneyPage.qml")));
    registry.route(QStringLiteral("/payment"), financeQmlUrl(QStringLiteral("PaymentPage.qml")));
    registry.route(QStringLiteral("/get-money-form"),
                   financeQmlUrl(QStringLiteral("GetMoneyFormPage.qml")));
    registry.route(QStringLiteral("/payment-form"),
                   financeQmlUrl(QStringLiteral("PaymentFormPage.qml")));
    registry.route(QStringLiteral("/turnover-receipt"),
                   financeQmlUrl(QStringLiteral("TurnoverReceiptPage.qml")));
    registry.route(QStringLiteral("/payment-receipt-success"),
                   financeQmlUrl(QStringLiteral("PaymentReceiptSuccessPage.qml")));

    // QML sees these types under names that can differ from the class: GetMoneyViewModel is
    // GetMoneyReceipts and PaymentViewModel is PaymentReceipts. Renaming a string here breaks the
    // QML that uses it, and the C++ build will not notice.
    registry.qmlTypes([] {
        const char *uri = "Brantel.Finance";
        registerLocatorSingleton<ExchangeCurrencyViewModel>(uri, "ExchangeCurrency");
        registerLocatorSingleton<GetMoneyViewModel>(uri, "GetMoneyReceipts");
        registerLocatorSingleton<PaymentViewModel>(uri, "PaymentReceipts");
        registerLocatorSingleton<QuickPaymentViewModel>(uri, "QuickPayment");
        registerLocatorSingleton<TurnoverReceiptsViewModel>(uri, "TurnoverReceipts");
    });
}

} // namespace brantel
