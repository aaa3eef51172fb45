/*
 * Registers the view models behind the outgoing invoice's receiver, reference, delivery and line
 * editing as factories, and gives some of them names in QML. Each factory takes its collaborators
 * from the service locator when it runs, so the dependencies between the parts are resolved by
 * those lookups and must not form a cycle. The invoice-level parts meet in
 * OutgoingInvoiceViewModel, while the line editors meet in OutgoingInvoiceLine. The line parts
 * reach the invoice draft through a set of callbacks that read it at the moment they are called.
 */
#include "features/invoices/outgoing/OutgoingInvoiceParts.h"

#include "features/acts/ActAddressViewModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/lines/InvoiceLineDraft.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemPricingViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDeliveryViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/session/UserStore.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockStore.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

// The outgoing draft as its lines read it.
InvoiceLineDraft lineDraftOf(OutgoingInvoiceViewModel &outgoing)
{
    // The callbacks fill InvoiceLineDraft by position, so their order has to follow its members.
    // They hold the view model by reference, not a snapshot: a currency changed later is seen at
    // the next call, and the view model must outlive every holder of the result.
    return {
        [&outgoing] { return outgoing.outgoingInvoiceDraftBuilder().currencyId(); },
        [&outgoing] {
            // Only a missing rate becomes 1, which leaves an amount of 250 at 250 when multiplied;
            // a stored 0 is passed on as 0.
            return outgoing.outgoingInvoiceDraftBuilder().currencyExchangeRate().value_or(1);
        },
        [&outgoing]() -> std::optional<std::string> {
            return outgoing.outgoingInvoiceDraftBuilder().actId();
        },
        [&outgoing]() -> std::optional<api::InvoiceScenarios> {
            return outgoing.outgoingInvoiceDraftBuilder().scenario();
        },
        [&outgoing]() -> const std::optional<api::ActDto> & { return outgoing.draft().receiver(); },
        [&outgoing]() -> const std::optional<api::WarehouseDto> & {
            // The written return type matters here as for the receiver above: without it the
            // lambda would return a copy, and a reference taken from that copy would not follow
            // the view model.
            return outgoing.selectedWarehouse();
        },
        // The scenario, whichever step chose it: the receiver step's says only headerChanged.
        [&outgoing](QObject *context, std::function<void()> changed) {
            // Copied here because the second connection still needs the callback; moving it
            // already at this point would leave that one empty. A change that raises both signals
            // runs the callback twice, so it has to bear repeated calls.
            QObject::connect(&outgoing.draft(), &OutgoingInvoiceDraft::headerChanged, context,
                             changed);
            // Both connections end when the context object is destroyed. Subscribing again with
            // the same context adds another pair instead of replacing the first.
            QObject::connect(&outgoing,
                             &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, context,
                             std::move(changed));
        },
    };
}

} // namespace

// The order of the registrations carries no dependency as long as the factories run after this
// function: the item view model below asks for the item delivery one, which is registered after
// it.
void registerOutgoingInvoiceParts(FeatureRegistry &registry)
{
    registry.lazy<OutgoingInvoiceReceiverViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceReceiverViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<AppSettingsStore>(),
            locator.get<DefinitionStore>(), locator.get<InvoiceStore>(),
            locator.get<OutgoingInvoiceViewModel>(), locator.get<ActAddressViewModel>());
    });
    // Built on the receiver view model, so making the form also makes the receiver step if it does
    // not exist yet.
    registry.lazy<OutgoingInvoiceReceiverFormViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceReceiverFormViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<Navigator>(), locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
            locator.get<OutgoingInvoiceReceiverViewModel>());
    });
    registry.lazy<OutgoingInvoiceChargeDocRefViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceChargeDocRefViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(),
            locator.get<OutgoingInvoiceViewModel>());
    });
    registry.lazy<OutgoingInvoiceSgkDocRefViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceSgkDocRefViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<CompanyStore>(),
            locator.get<OutgoingInvoiceViewModel>());
    });
    registry.lazy<OutgoingInvoiceDespatchViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceDespatchViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<OutgoingInvoiceViewModel>());
    });
    // Unlike the reference steps around it, this one is given neither the API client nor the
    // message store, just the definitions and the invoice.
    registry.lazy<OutgoingInvoiceDeliveryViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceDeliveryViewModel>(
            locator.get<DefinitionStore>(), locator.get<OutgoingInvoiceViewModel>());
    });
    registry.lazy<OutgoingInvoiceDocRefViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceDocRefViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
            locator.get<CompanyStore>(), locator.get<OutgoingInvoiceViewModel>());
    });
    registry.lazy<QuickTaxExemptsViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickTaxExemptsViewModel>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<InvoiceStore>());
    });
    registry.lazy<QuickTevkifatViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<QuickTevkifatViewModel>(locator.get<ApiClient>(),
                                                        locator.get<MessageStore>());
    });
    // The one part here that needs nothing from the locator. The line, its taxes, the item editor
    // and the pricing editor are all handed it.
    registry.lazy<QuickOtherTaxesViewModel>(
        [] { return std::make_unique<QuickOtherTaxesViewModel>(); });
    // The app settings page picks the invoice defaults from these lists.
    registry.whenReady([](ServiceLocator &locator) {
        // These helpers look the view models up when an option is read, so getting ready touches
        // only the settings store. They return pointers because a lambda without a written return
        // type would drop the reference and try to copy the view model.
        const auto ratios = [] { return &serviceLocator().get<QuickTevkifatViewModel>(); };
        const auto reasons = [] { return &serviceLocator().get<QuickTaxExemptsViewModel>(); };
        // Filled by position: the two calls that fetch come first, then the three lists. The last
        // two come from the same view model, so take care not to swap them.
        locator.get<AppSettingsStore>().setInvoiceDefaultOptions({
            [ratios] { return ratios()->getTevkifatRatios(); },
            [reasons] { return reasons()->getTaxEtemptReasons(); },
            [ratios] { return ratios()->tevkifatRatioList(); },
            [reasons] { return reasons()->istisnaTaxEtemptReasonsList(); },
            [reasons] { return reasons()->ozelMatrahTaxEtemptReasonsList(); },
        });
    });
    // The line gets its own set of draft callbacks, as do the item and item delivery view models
    // below; all three sets read the same OutgoingInvoiceViewModel, so they agree on currency,
    // scenario and receiver.
    registry.lazy<OutgoingInvoiceLine>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceLine>(OutgoingInvoiceLine::Services {
            locator.get<MessageStore>(), locator.get<ModalStack>(), locator.get<DefinitionStore>(),
            locator.get<InvoiceStore>(), locator.get<StockStore>(),
            lineDraftOf(locator.get<OutgoingInvoiceViewModel>()),
            locator.get<QuickOtherTaxesViewModel>()});
    });
    // No draft callbacks are passed here or to the pricing editor; both are given the shared line
    // instead.
    registry.lazy<OutgoingInvoiceItemTaxesViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceItemTaxesViewModel>(
            OutgoingInvoiceItemTaxesViewModel::Services {
                locator.get<MessageStore>(), locator.get<ModalStack>(),
                locator.get<DefinitionStore>(), locator.get<InvoiceStore>(),
                locator.get<AppSettingsStore>(), locator.get<QuickTaxExemptsViewModel>(),
                locator.get<QuickTevkifatViewModel>(), locator.get<QuickOtherTaxesViewModel>(),
                locator.get<OutgoingInvoiceLine>()});
    });
    registry.lazy<OutgoingInvoiceItemViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        // Made with the line editor, as the item form expects them to exist.
        locator.get<UserStore>();
        // The result is dropped: the lookup is made so that the object exists, and removing it as
        // unused would leave it unmade until something else asks for it.
        locator.get<QuickStockViewModel>();
        // Making the item view model also brings in the line and its taxes and delivery editors,
        // but not the pricing editor, which is made when it is asked for itself.
        return std::make_unique<OutgoingInvoiceItemViewModel>(
            OutgoingInvoiceItemViewModel::Services {
                locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
                locator.get<DefinitionStore>(), locator.get<InvoiceStore>(),
                locator.get<AppSettingsStore>(), locator.get<StockStore>(),
                locator.get<WarehouseViewModel>(), locator.get<QuickTaxExemptsViewModel>(),
                locator.get<QuickTevkifatViewModel>(), locator.get<QuickOtherTaxesViewModel>(),
                lineDraftOf(locator.get<OutgoingInvoiceViewModel>()),
                locator.get<OutgoingInvoiceLine>(),
                locator.get<OutgoingInvoiceItemTaxesViewModel>(),
                locator.get<OutgoingInvoiceItemDeliveryViewModel>()});
    });
    registry.lazy<OutgoingInvoiceItemPricingViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceItemPricingViewModel>(
            OutgoingInvoiceItemPricingViewModel::Services {
                locator.get<MessageStore>(), locator.get<ModalStack>(), locator.get<InvoiceStore>(),
                locator.get<QuickOtherTaxesViewModel>(), locator.get<OutgoingInvoiceLine>()});
    });
    // Must not ask for the item view model, which itself asks for this one: the two factories
    // would then wait on each other.
    registry.lazy<OutgoingInvoiceItemDeliveryViewModel>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<OutgoingInvoiceItemDeliveryViewModel>(
            OutgoingInvoiceItemDeliveryViewModel::Services {
                locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<ModalStack>(),
                locator.get<CompanyStore>(), locator.get<DefinitionStore>(),
                lineDraftOf(locator.get<OutgoingInvoiceViewModel>()),
                locator.get<OutgoingInvoiceLine>()},
            [](const api::ActDto &act) {
                // The address view model is looked up only when the callback runs, so making the
                // delivery editor does not make it too. The task goes through runAction since the
                // callback returns nothing that could be awaited.
                runAction(serviceLocator().get<MessageStore>(),
                          serviceLocator().get<ActAddressViewModel>().openFormForActAddress(act));
            });
    });

    // Only the parts named below get a QML name here; the line, taxes, item and pricing editors,
    // the quick lists and the receiver form do not.
    registry.qmlTypes([] {
        const char *uri = "Brantel.Invoices";
        registerLocatorSingleton<OutgoingInvoiceReceiverViewModel>(uri, "InvoiceReceiver");
        registerLocatorSingleton<OutgoingInvoiceChargeDocRefViewModel>(uri, "ChargeDocRefs");
        registerLocatorSingleton<OutgoingInvoiceSgkDocRefViewModel>(uri, "SgkDocRefs");
        registerLocatorSingleton<OutgoingInvoiceDespatchViewModel>(uri, "DespatchDocRefs");
        // The QML name differs from the class: pages reach the general document references as
        // ReturnDocRefs, so renaming either side means checking the QML that uses it.
        registerLocatorSingleton<OutgoingInvoiceDocRefViewModel>(uri, "ReturnDocRefs");
        registerLocatorSingleton<OutgoingInvoiceItemDeliveryViewModel>(uri, "ItemDelivery");
        // Easily mixed up with ItemDelivery above: this one works on the invoice, that one on the
        // shared line.
        registerLocatorSingleton<OutgoingInvoiceDeliveryViewModel>(uri, "InvoiceDelivery");
    });
}

} // namespace brantel
