#include "features/invoices/schemas/InvoiceSchemasFeature.h"

#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaInvoiceViewModel.h"
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ForgetWhen.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void registerInvoiceSchemas(
    FeatureRegistry &registry,
    std::function<QCoro::Task<>(QString searchText, InvoiceSchemaInvoiceViewModel &page)>
        openReceiverForm)
{
    registry.lazy<InvoiceSchemaViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceSchemaViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<WarehouseViewModel>(), []() -> InvoiceSchemaInvoiceViewModel & {
                return serviceLocator().get<InvoiceSchemaInvoiceViewModel>();
            });
    });
    registry.lazy<InvoiceSchemaInvoiceViewModel>([openReceiverForm] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<InvoiceSchemaInvoiceViewModel>(
            InvoiceSchemaInvoiceViewModel::Services {
                locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
                locator.get<Navigator>(), locator.get<CompanyStore>(),
                locator.get<DefinitionStore>(), locator.get<InvoiceStore>(),
                locator.get<QuickTevkifatViewModel>(), locator.get<QuickTaxExemptsViewModel>(),
                locator.get<QuickOtherTaxesViewModel>(), openReceiverForm});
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
    });
    // The action sheet's "create schema" entry.
    registry.whenReady([](ServiceLocator &locator) {
        forgetWhen<InvoiceSchemaViewModel, InvoiceSchemaInvoiceViewModel>(
            locator, locator.get<CompanyStore>(), &CompanyStore::companyLeft);
        InvoiceActionHooks hooks;
        hooks.createSchema = [](const api::InvoiceDto &invoice, const QString &name) {
            serviceLocator().get<InvoiceSchemaViewModel>().openCreateSheet(invoice, name);
        };
        extendInvoiceActionHooks(locator.get<InvoiceStore>(), hooks);
    });
}

} // namespace brantel
