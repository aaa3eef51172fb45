/*
 * Turns the finance sheets into resource URLs and registers the finance services. Accounts,
 * receipts and invoice lists have their own registration functions, while the bank and cash
 * account lists are built here and given callbacks that open other pages. The factories and
 * callbacks look up services in their own bodies, so a callback needs its target view model only
 * when the user opens it.
 */
#include "features/finance/FinanceFeature.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/accounts/AccountTransactionsViewModel.h"
#include "features/finance/accounts/BankLists.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashLists.h"
#include "features/finance/accounts/CashStore.h"
#include "features/finance/receipts/TurnoverReceiptsViewModel.h"
#include "platform/FeatureRegistry.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

namespace brantel {

// Each case names a file and the QString overload adds the module's path: RateSheet becomes
// "qrc:/brantel/qml/Brantel/Finance/RateSheet.qml". The switch has no default, so compilers that
// check enum switches can point out a sheet added without a file.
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
    // Reached only with a value that is none of the enumerators.
    return {};
}

void registerFinanceFeature(FeatureRegistry &registry)
{
    registerFinanceAccounts(registry);
    registerFinanceReceipts(registry);
    registerFinanceInvoiceLists(registry);
    // The account lists open an account's transactions and its turnover receipts, so they are
    // wired here, where both areas are known.
    registry.lazy<BankLists>([] {
        ServiceLocator &locator = serviceLocator();
        auto lists
            = std::make_unique<BankLists>(locator.get<BankStore>(), locator.get<MessageStore>());
        lists->setOpenTransactions([](const api::BankAccountDto &account) {
            ServiceLocator &services = serviceLocator();
            // The top modal is closed first, so it does not stay open over the page that follows.
            closeTopModal(services.get<ModalStack>());
            services.get<BankAccountTransactionsViewModel>().openBankAccountTransactions(account);
        });
        lists->setOpenTurnover([](const api::BankAccountDto &account) {
            ServiceLocator &services = serviceLocator();
            closeTopModal(services.get<ModalStack>());
            // The arguments are act, bank account and cash account in that order; passing one of
            // them makes it the owner of the receipts.
            services.get<TurnoverReceiptsViewModel>().openTurnoverReceipts(std::nullopt, account);
        });
        return lists;
    });
    registry.lazy<CashLists>([] {
        ServiceLocator &locator = serviceLocator();
        AppSettingsStore &settings = locator.get<AppSettingsStore>();
        // The default currency is passed as a function, so CashLists can read the setting when it
        // needs it and not just as it stood at construction. The lambda holds a reference, so the
        // settings store has to outlive the lists.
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
            // The bank account is left empty on purpose: openTurnoverReceipts looks at it before
            // the cash account.
            services.get<TurnoverReceiptsViewModel>().openTurnoverReceipts(std::nullopt,
                                                                           std::nullopt, account);
        });
        return lists;
    });
}

} // namespace brantel
