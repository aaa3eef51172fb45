/*
 * Registers the batch view models for drafts and quick actions, their QML names and the routes of
 * their two pages. Each factory takes its dependencies from the service locator when it runs, and
 * the quick actions view model shares the query view model that QML sees as its own singleton.
 */
#include "features/invoices/batch/InvoiceBatchFeature.h"

#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/batch/DraftInvoicesViewModel.h"
#include "features/invoices/batch/QuickInvoiceActionsViewModel.h"
#include "features/invoices/batch/QuickInvoiceQueryViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerInvoiceBatch(FeatureRegistry &registry)
{
    registry.lazy<DraftInvoicesViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        // The view model keeps these as references and does not own them, so the located services
        // have to outlive it.
        return std::make_unique<DraftInvoicesViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<Navigator>(),
            locator.get<CompanyStore>(), locator.get<InvoiceStore>());
    });
    registry.lazy<QuickInvoiceQueryViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickInvoiceQueryViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<InvoiceStore>());
    });
    // Asking for the query view model here makes the locator provide it first, so the order of the
    // registrations in this function does not matter for this dependency.
    registry.lazy<QuickInvoiceActionsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickInvoiceActionsViewModel>(
            locator.get<InvoiceStore>(), locator.get<QuickInvoiceQueryViewModel>());
    });
    registry.qmlTypes([] {
        // The same QML module name as the archive's singletons use, so one import reaches them all
        // and the type names must stay distinct across both registrations.
        const char *uri = "Brantel.Invoices";
        registerLocatorSingleton<DraftInvoicesViewModel>(uri, "DraftInvoices");
        registerLocatorSingleton<QuickInvoiceQueryViewModel>(uri, "QuickInvoiceQuery");
        registerLocatorSingleton<QuickInvoiceActionsViewModel>(uri, "QuickInvoiceActions");
    });
    // This page is named by its file name and not by an InvoicesQml constant, so renaming the QML
    // file means changing this string too.
    registry.route(QStringLiteral("/draft-invoices"),
                   invoicesQmlUrl(QStringLiteral("DraftInvoicesPage.qml")));
    registry.route(QStringLiteral("/quick-invoice-actions"),
                   invoicesQmlUrl(InvoicesQml::QuickInvoiceActionsPage));
}

} // namespace brantel
