#include "features/invoices/incoming/IncomingInvoices.h"

#include "features/acts/ActStore.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/invoices/notes/InvoiceNoteViewModel.h"
#include "features/invoices/notes/QuickInvoiceNoteViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaInvoiceViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockStore.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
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
    registry.lazy<IncomingInvoiceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<IncomingInvoiceViewModel>(IncomingInvoiceViewModel::Services {
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<InvoiceStore>(), locator.get<CompanyStore>(),
            locator.get<AppSettingsStore>(), locator.get<ActStore>(),
            locator.get<DefinitionStore>(), locator.get<IncomingInvoiceItemViewModel>(),
            locator.get<StockStore>()});
    });
    registry.lazy<InvoiceNoteViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceNoteViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<InvoiceStore>());
    });
    registry.lazy<InvoiceSchemaViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceSchemaViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<WarehouseViewModel>(), []() -> InvoiceSchemaInvoiceViewModel & {
                return serviceLocator().get<InvoiceSchemaInvoiceViewModel>();
            });
    });
    registry.lazy<InvoiceSchemaInvoiceViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceSchemaInvoiceViewModel>(
            InvoiceSchemaInvoiceViewModel::Services {
                locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
                locator.get<Navigator>(), locator.get<CompanyStore>(),
                locator.get<DefinitionStore>(), locator.get<InvoiceStore>(),
                locator.get<QuickTevkifatViewModel>(), locator.get<QuickTaxExemptsViewModel>(),
                locator.get<QuickOtherTaxesViewModel>(),
                []() -> OutgoingInvoiceReceiverFormViewModel & {
                    return serviceLocator().get<OutgoingInvoiceReceiverFormViewModel>();
                }});
    });
    registry.route(QStringLiteral("/invoice-schema-invoice-form"),
                   invoicesQmlUrl(InvoicesQml::InvoiceSchemaInvoiceFormPage));
    registry.route(QStringLiteral("/invoice-schema-receiver-create"),
                   invoicesQmlUrl(InvoicesQml::InvoiceSchemaReceiverCreatePage));
    registry.route(QStringLiteral("/invoice-schema"),
                   invoicesQmlUrl(InvoicesQml::InvoiceSchemaPage));
    registry.route(QStringLiteral("/invoice-schema-form"),
                   invoicesQmlUrl(InvoicesQml::InvoiceSchemaFormPage));
    registry.qmlTypes([] {
        registerLocatorSingleton<InvoiceSchemaViewModel>("Brantel.Invoices", "InvoiceSchemas");
        registerLocatorSingleton<InvoiceSchemaInvoiceViewModel>("Brantel.Invoices",
                                                                "InvoiceFromSchema");
        registerLocatorSingleton<InvoiceNoteViewModel>("Brantel.Invoices", "InvoiceNotes");
        registerLocatorSingleton<IncomingInvoiceViewModel>("Brantel.Invoices", "IncomingInvoices");
        registerLocatorSingleton<IncomingInvoiceItemViewModel>("Brantel.Invoices",
                                                               "IncomingInvoiceItems");
        registerLocatorSingleton<QuickInvoiceNoteViewModel>("Brantel.Invoices",
                                                            "QuickInvoiceNotes");
    });
}

} // namespace brantel
