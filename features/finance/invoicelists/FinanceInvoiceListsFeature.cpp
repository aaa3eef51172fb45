/*
 * Wires the sales list, the purchase list and the stock matching into the application: how their
 * view models are made, which hooks tie them to the invoice store, which routes open their pages
 * and which names QML knows them by. Nothing is built during registration itself; the factories
 * and hooks look services up in the locator when they run. Invoice operations reach the lists
 * through the hooks set once the locator is ready, while the lists reach the invoice store through
 * the callbacks given to them in their factories.
 */
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/finance/FinanceFeature.h"
#include "features/finance/invoicelists/ExpenseMatchViewModel.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/invoicelists/IncomeViewModel.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerFinanceInvoiceLists(FeatureRegistry &registry)
{
    // Shared by both list factories. The lookups happen when a factory calls it, not while the
    // feature registers.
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
        // The callback holds the invoice store by reference, so the store has to live at least as
        // long as the list.
        list->setActionSheet(
            [&invoices](const api::InvoiceDto &invoice) { invoices.showActionSheet(invoice); });
        MessageStore &messages = locator.get<MessageStore>();
        // The form's view model is looked up when a new invoice is asked for, so making the list
        // does not make the form.
        list->setNewInvoice([&messages] {
            runAction(messages,
                      serviceLocator().get<OutgoingInvoiceViewModel>().openOutgoingInvoiceForm());
        });
        return list;
    });
    // Built like the sales list, except that the constructor takes no invoice store; here the
    // store serves only the action sheet.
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
    // This factory needs the purchase list, so making the matching view model makes that list
    // first. The way back, from the list to the matching, lies inside the reload callback above
    // and is looked up only when called. Asking for it directly in the list's factory would make
    // the two creations depend on each other in a circle.
    registry.lazy<ExpenseMatchViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ExpenseMatchViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<ExpenseViewModel>(), locator.get<CompanyStore>());
    });
    // The invoice operations reach the sales list through the invoice store; the list itself
    // is made when first used.
    registry.whenReady([](ServiceLocator &locator) {
        // The hooks are stored and run long after this callback has returned. They copy this
        // pointer, so the locator has to outlive them.
        ServiceLocator *services = &locator;
        // The entries are matched by position, so their order has to follow the hook type's own.
        locator.get<InvoiceStore>().setListHooks({
            [services] { return services->get<IncomeViewModel>().checkInvoiceResponses(); },
            [services](std::optional<std::string> invoiceId) {
                return services->get<IncomeViewModel>().refreshInvoice(std::move(invoiceId));
            },
            [services] { return services->get<IncomeViewModel>().getOutgoingInvoices(); },
            [services](const std::string &invoiceId, const InvoiceRowWrite &written) {
                // A plain call with no task to wait for, unlike the entries before it.
                services->get<IncomeViewModel>().showInvoiceWritten(invoiceId, written);
            },
        });
        // The purchase list's counterpart has no response check; it has a provider import instead.
        // Its reload uses the default arguments, which means a silent import and a first page.
        locator.get<InvoiceStore>().setIncomingListHooks({
            [services](std::optional<std::string> invoiceId) {
                return services->get<ExpenseViewModel>().refreshIncomingInvoice(
                    std::move(invoiceId));
            },
            [services] { return services->get<ExpenseViewModel>().getIncomingInvoices(); },
            [services](QDate start, QDate end, const QObject *form) {
                return services->get<ExpenseViewModel>().importFromProvider(start, end, form);
            },
            [services](const std::string &invoiceId, const InvoiceRowWrite &written) {
                services->get<ExpenseViewModel>().showInvoiceWritten(invoiceId, written);
            },
        });
        // Only the two actions that need these view models are filled in; they are handed to the
        // invoice store at the end.
        InvoiceActionHooks hooks;
        // This hook returns nothing, so the task is started through runAction rather than passed
        // back to the caller.
        hooks.rematchStocks = [services](const api::InvoiceDto &invoice) {
            runAction(services->get<MessageStore>(),
                      services->get<ExpenseMatchViewModel>().openStockRematchPage(invoice));
        };
        hooks.previewDespatches = [services](const api::InvoiceDto &invoice) {
            std::vector<std::string> ids;
            // The ids are copied because the task goes on after this call, when the invoice
            // reference may no longer be valid. An invoice without correlated ids gives an empty
            // list, and the request is still made.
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
    registry.route(QStringLiteral("/stock-unmatched"),
                   financeQmlUrl(QStringLiteral("StockUnmatchedPage.qml")));
    registry.route(QStringLiteral("/stock-rematch"),
                   financeQmlUrl(QStringLiteral("StockRematchPage.qml")));
    // IncomeViewModel::getCorrelatedDespatches pushes this path by its text, so both places have
    // to change together.
    registry.route(QStringLiteral("/income-despatch"),
                   financeQmlUrl(QStringLiteral("IncomeDespatchPage.qml")));

    registry.qmlTypes([] {
        // QML reaches the view models by this module name and the singleton names below, so a
        // rename has to be carried into the pages.
        const char *uri = "Brantel.Finance";
        registerLocatorSingleton<IncomeViewModel>(uri, "Incomes");
        registerLocatorSingleton<ExpenseViewModel>(uri, "Expenses");
        registerLocatorSingleton<ExpenseMatchViewModel>(uri, "ExpenseMatches");
    });
}

} // namespace brantel
