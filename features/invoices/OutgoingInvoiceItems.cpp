#include "features/invoices/OutgoingInvoiceItems.h"

#include "features/invoices/OutgoingInvoiceItemPricingViewModel.h"
#include "features/invoices/OutgoingInvoiceItemViewModel.h"
#include "platform/FeatureRegistry.h"
#include "platform/QmlSingletons.h"

namespace brantel {

void registerOutgoingInvoiceItems(FeatureRegistry &registry)
{
    registry.qmlTypes([] {
        registerLocatorSingleton<OutgoingInvoiceItemViewModel>("Brantel.Invoices", "InvoiceItems");
        registerLocatorSingleton<OutgoingInvoiceItemPricingViewModel>("Brantel.Invoices",
                                                                      "ItemPricing");
    });
}

} // namespace brantel
