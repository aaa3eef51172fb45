#include "features/invoices/OutgoingInvoiceItems.h"

#include "features/invoices/OutgoingInvoiceItemPricingViewModel.h"
#include "features/invoices/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/OutgoingInvoiceLine.h"
#include "platform/FeatureRegistry.h"
#include "platform/QmlSingletons.h"

namespace brantel {

void registerOutgoingInvoiceItems(FeatureRegistry &registry)
{
    registry.qmlTypes([] {
        registerLocatorSingleton<OutgoingInvoiceItemViewModel>("Brantel.Invoices", "InvoiceItems");
        registerLocatorSingleton<OutgoingInvoiceLine>("Brantel.Invoices", "InvoiceLine");
        registerLocatorSingleton<OutgoingInvoiceItemPricingViewModel>("Brantel.Invoices",
                                                                      "ItemPricing");
        registerLocatorSingleton<OutgoingInvoiceItemTaxesViewModel>("Brantel.Invoices",
                                                                    "ItemTaxes");
    });
}

} // namespace brantel
