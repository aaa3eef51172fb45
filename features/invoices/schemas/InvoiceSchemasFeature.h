#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace brantel {

class FeatureRegistry;
class InvoiceSchemaInvoiceViewModel;

// The company's invoice schemas ("InvoiceSchemas" in QML), the new invoice from one
// ("InvoiceFromSchema") and their pages. `openReceiverForm` opens the quick receiver form
// for the new invoice's page (the outgoing invoice's form owns it).
void registerInvoiceSchemas(
    FeatureRegistry &registry,
    std::function<QCoro::Task<>(QString searchText, InvoiceSchemaInvoiceViewModel &page)>
        openReceiverForm);

} // namespace brantel
