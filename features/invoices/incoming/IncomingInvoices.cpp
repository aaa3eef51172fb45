/*
 * Makes the two incoming invoice view models available to the locator, to QML and to the action
 * sheet. Both are registered as factories that gather their stores from the service locator, and
 * the form's factory asks for the item view model too, so making the form brings the lines' view
 * model with it. Once the registry is ready, three hooks are added to the invoice store: opening
 * the form, rejecting and cancelling. Each hook looks the form's view model up when it is called.
 */
#include "features/invoices/incoming/IncomingInvoices.h"

#include "features/acts/ActStore.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerIncomingInvoices(FeatureRegistry &registry)
{
    registry.lazy<IncomingInvoiceItemViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<IncomingInvoiceItemViewModel>(
            IncomingInvoiceItemViewModel::Services {
                locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
                locator.get<DefinitionStore>(), locator.get<InvoiceStore>(),
                locator.get<AppSettingsStore>(), locator.get<StockStore>(),
                locator.get<QuickStockViewModel>(), locator.get<QuickStockPriceViewModel>()});
    });
    // The braces fill Services by position, so this list follows the struct's member order: api,
    // messages, modals, navigator, invoices and so on down to stocks. A member added there needs
    // its argument at the same place here.
    registry.lazy<IncomingInvoiceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<IncomingInvoiceViewModel>(IncomingInvoiceViewModel::Services {
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<InvoiceStore>(), locator.get<CompanyStore>(),
            locator.get<AppSettingsStore>(), locator.get<ActStore>(),
            locator.get<DefinitionStore>(), locator.get<IncomingInvoiceItemViewModel>(),
            locator.get<StockStore>()});
    });
    registry.qmlTypes([] {
        registerLocatorSingleton<IncomingInvoiceViewModel>("Brantel.Invoices", "IncomingInvoices");
        registerLocatorSingleton<IncomingInvoiceItemViewModel>("Brantel.Invoices",
                                                               "IncomingInvoiceItems");
    });
    // The action sheet's incoming entries; the form and sheets are made when first used.
    registry.whenReady([](ServiceLocator &locator) {
        InvoiceActionHooks hooks;
        // openForm is a coroutine, so it goes through runAction with the message store, while the
        // two sheet hooks below are plain calls. It takes the id by value, so the caller's string
        // need not outlive this call.
        hooks.openIncomingInvoiceForm = [](const std::string &invoiceId) {
            runAction(serviceLocator().get<MessageStore>(),
                      serviceLocator().get<IncomingInvoiceViewModel>().openForm(invoiceId));
        };
        hooks.showIncomingRejectSheet = [](const std::string &invoiceId) {
            serviceLocator().get<IncomingInvoiceViewModel>().showRejectSheet(
                QString::fromStdString(invoiceId));
        };
        hooks.showIncomingCancelSheet = [](const std::string &invoiceId) {
            serviceLocator().get<IncomingInvoiceViewModel>().showCancelSheet(
                QString::fromStdString(invoiceId));
        };
        extendInvoiceActionHooks(locator.get<InvoiceStore>(), hooks);
    });
}

} // namespace brantel
