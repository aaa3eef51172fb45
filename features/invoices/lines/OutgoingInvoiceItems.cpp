/*
 * Hands the feature registry one callback that registers four objects of the line editor as QML
 * singletons of the Brantel.Invoices module.
 */
#include "features/invoices/lines/OutgoingInvoiceItems.h"

#include "features/invoices/lines/OutgoingInvoiceItemPricingViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "platform/FeatureRegistry.h"
#include "platform/QmlSingletons.h"

namespace brantel {

void registerOutgoingInvoiceItems(FeatureRegistry &registry)
{
    registry.qmlTypes([] {
        // The quoted names are the ones QML code writes. Renaming a C++ class leaves them as they
        // are, while changing a string here breaks the QML that uses it.
        registerLocatorSingleton<OutgoingInvoiceItemViewModel>("Brantel.Invoices", "InvoiceItems");
        registerLocatorSingleton<OutgoingInvoiceLine>("Brantel.Invoices", "InvoiceLine");
        registerLocatorSingleton<OutgoingInvoiceItemPricingViewModel>("Brantel.Invoices",
                                                                      "ItemPricing");
        registerLocatorSingleton<OutgoingInvoiceItemTaxesViewModel>("Brantel.Invoices",
                                                                    "ItemTaxes");
    });
}

} // namespace brantel
